#pragma once

#include <QByteArray>
#include <QString>

#include "app/web/page_files.h"
#include "app/window/host.h"

// What the window does in a browser page, where the page is the screen and files live on
// the user's device, out of the program's reach: Read takes the bytes of the file the
// browser's chooser hands over, Store hands the point file to the browser as a download,
// the error box returns at once, the clipboard is the browser's, the address holds the set,
// a screen reader hears the page's live region, and a page whose size changes after GO gets
// the plot laid out on its new size.
class PageHost : public Host {
  public:
    void Serve(TForm1& window) override;
    void ReportError(const std::string& message) override;
    bool ChoosesOnTheEmptiedPlot() const override { return false; }
    void ChooseFileToRead(std::function<void(std::optional<FileToRead>)> chosen) override;
    void StorePoints(const PointList& points) override;
    ClipboardKeys Keys() const override;
    void PutPointsOnClipboard(const QString& rows) override;
    QString PutPictureOnClipboard(const QImage& retained, const QRect& area, const QString& copied,
                                  const QString& failed) override;
    void ShowSetInAddress(const PointSet& points) override;
    void Say(const QString& text) override;
    // A page's drop reaches the window through the page's script, with the file's name and
    // bytes (ReadHandedOverFile), never as a file of the user's to read by name.
    std::optional<FileToRead> DroppedFile(const QMimeData*) override { return std::nullopt; }
    std::unique_ptr<SoundOutput> MakeSoundOutput() override;
    bool RunAside(std::function<void()> job) override;
    bool LaysOutAgainOnNewSize() const override { return true; }

    // A file the page's script hands over (a drop), read as Read reads a chosen one; nothing
    // while a Read runs.
    void ReadHandedOverFile(const QString& name, const QByteArray& content);

  private:
    TForm1* window_ = nullptr;
    PageFiles files_;
};
