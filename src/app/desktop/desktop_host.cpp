/*
 * Answers the window's requests through the desktop's free functions and Qt's thread pool. Serve
 * has to come first: it records the window that error boxes take as parent and makes sure there is
 * a file dialog, which reading and storing then share.
 */
#include "app/desktop/desktop_host.h"
#include "app/desktop/system_sound_output.h"

#include <QThreadPool>

#include "app/desktop/clipboard.h"
#include "app/desktop/dialog_file_chooser.h"
#include "app/desktop/dropped_file.h"
#include "app/desktop/message_box.h"
#include "app/desktop/store_and_read.h"
#include "app/desktop/threaded_read.h"
#include "app/window/form1.h"

DesktopHost::DesktopHost(std::unique_ptr<FileChooser> dialog) : OpenDialog1(std::move(dialog)) {}

void DesktopHost::Serve(TForm1& window) {
    window_ = &window;
    // A chooser given to the constructor stays; the default one is made only here because it needs
    // the window as its parent.
    if (!OpenDialog1) OpenDialog1 = std::make_unique<DialogFileChooser>(&window);
}

void DesktopHost::ReportError(const std::string& message) {
    ShowErrorBox(window_, message);
}

void DesktopHost::ChooseFileToRead(std::function<void(std::optional<FileToRead>)> chosen) {
    // The leading :: reaches the free function, since the bare name would find this method. The
    // callback runs before this returns, with nullopt when there is no file.
    const auto fileName = ::ChooseFileToRead(*OpenDialog1);
    chosen(fileName ? std::optional(NamedFile(*fileName)) : std::nullopt);
}

void DesktopHost::StorePoints(const PointList& points) {
    ::StorePoints(*OpenDialog1, points);
}

ClipboardKeys DesktopHost::Keys() const {
    return {PasteKeys(), CopyKeys(), CopyPictureKeys()};
}

void DesktopHost::PutPointsOnClipboard(const QString& rows) {
    ::PutPointsOnClipboard(rows);
}

QString DesktopHost::PutPictureOnClipboard(const QImage& retained, const QRect& area,
                                           const QString& copied, const QString& failed) {
    return ::PutPictureOnClipboard(retained, area, copied, failed);
}

std::optional<FileToRead> DesktopHost::DroppedFile(const QMimeData* data) {
    const auto fileName = DroppedLocalFile(data);
    if (!fileName) return std::nullopt;
    return NamedFile(*fileName);
}

std::unique_ptr<SoundOutput> DesktopHost::MakeSoundOutput() {
    return SystemSoundOutput();
}

bool DesktopHost::RunAside(std::function<void()> job) {
    // With all pool threads busy the job waits in the queue, so true means accepted, not started.
    QThreadPool::globalInstance()->start(std::move(job));
    return true;
}
