#pragma once

#include <memory>

#include "app/desktop/file_chooser.h"
#include "app/window/host.h"

class QWidget;

// What the window does the desktop's way: Read and Store go through the window's one file
// dialog, files are read by name on a thread of their own, the error box waits for its OK,
// the clipboard is the system's, a drop hands over a local file, and a window whose size
// changes keeps the layout of GO (the picture keeps its origin). A desktop has no address,
// and its screen reader hears the plot itself.
class DesktopHost : public Host {
  public:
    // The file dialog for Read and Store; nothing for the system's own (DialogFileChooser).
    explicit DesktopHost(std::unique_ptr<FileChooser> dialog = nullptr);

    void Serve(TForm1& window) override;
    void ReportError(const std::string& message) override;
    bool ChoosesOnTheEmptiedPlot() const override { return true; }
    void ChooseFileToRead(std::function<void(std::optional<FileToRead>)> chosen) override;
    void StorePoints(const PointList& points) override;
    ClipboardKeys Keys() const override;
    void PutPointsOnClipboard(const QString& rows) override;
    QString PutPictureOnClipboard(const QImage& retained, const QRect& area, const QString& copied,
                                  const QString& failed) override;
    void ShowSetInAddress(const PointSet&) override {}
    void Say(const QString&) override {}
    std::optional<FileToRead> DroppedFile(const QMimeData* data) override;
    std::unique_ptr<SoundOutput> MakeSoundOutput() override;
    bool RunAside(std::function<void()> job) override;
    bool LaysOutAgainOnNewSize() const override { return false; }

  protected:
    QWidget* Window() const { return window_; }

  private:
    QWidget* window_ = nullptr;
    std::unique_ptr<FileChooser> OpenDialog1;
};
