/*
 * Connects the window to the browser page: files come in as a name with their whole content and go
 * out as downloads. Both ways in, the chooser and a handed-over file, pass through files_, which
 * remembers the name that StorePoints offers next. Serve has to come before ChooseFileToRead,
 * whose callback uses window_ unchecked.
 */
#include "app/web/page_host.h"
#include "app/web/page_sound_output.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>

#include "app/web/clipboard.h"
#include "app/web/message_box.h"
#include "app/web/page_address.h"
#include "app/web/page_speech.h"
#include "app/window/form1.h"
#include "core/point_file_writer.h"

void PageHost::Serve(TForm1& window) {
    window_ = &window;
}

void PageHost::ReportError(const std::string& message) {
    ShowErrorBox(window_, message);
}

void PageHost::ChooseFileToRead(std::function<void(std::optional<FileToRead>)> chosen) {
    // Returns before a file is picked; the callback runs later and needs this object still alive.
    QFileDialog::getOpenFileContent(QString(),
                                    [this, chosen](const QString& name, const QByteArray& content) {
                                        // Another read may have begun while the chooser was open,
                                        // for instance from a dropped file.
                                        if (name.isEmpty() || window_->Reading()) return;
                                        chosen(files_.HandOver(name, content));
                                    });
}

void PageHost::ReadHandedOverFile(const QString& name, const QByteArray& content) {
    // Checked before HandOver, so a file that is turned away does not change the name offered for
    // storing.
    if (!window_ || window_->Reading()) return;
    window_->ReadFile(files_.HandOver(name, content));
}

void PageHost::StorePoints(const PointList& points) {
    const std::string bytes = FormatPointFile(points);
    QFileDialog::saveFileContent(QByteArray(bytes.data(), qsizetype(bytes.size())),
                                 files_.LastFileName());
}

ClipboardKeys PageHost::Keys() const {
    return {PasteKeys(), CopyKeys(), CopyPictureKeys()};
}

// Without the leading ::, the call would find this method itself and recurse.
void PageHost::PutPointsOnClipboard(const QString& rows) {
    ::PutPointsOnClipboard(rows);
}

QString PageHost::PutPictureOnClipboard(const QImage& retained, const QRect& area,
                                        const QString& copied, const QString& failed) {
    return ::PutPictureOnClipboard(retained, area, copied, failed);
}

void PageHost::ShowSetInAddress(const PointSet& points) {
    ::ShowSetInAddress(points);
}

void PageHost::Say(const QString& text) {
    SayOnPage(text);
}

std::unique_ptr<SoundOutput> PageHost::MakeSoundOutput() {
    return PageSoundOutput();
}

bool PageHost::RunAside(std::function<void()> job) {
    // A page has one thread: the job runs on it once the events waiting have been handled,
    // while the page is quiet.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(job));
    // The job is only queued at this point, so true says nothing about its outcome.
    return true;
}
