// What the window does the desktop's way: Read and Store go through the file dialog, files
// are read by name on a thread of their own, and a window whose size changes keeps the
// layout of GO (the picture keeps its origin).
#include <QFileInfo>
#include <QTimer>

#include "app/dialog_file_chooser.h"
#include "app/file_names.h"
#include "app/form1.h"
#include "app/plot_widget.h"
#include "app/store_and_read.h"

namespace {

// What the progress dialog calls the file at path.
QString ShownName(const std::string& path) {
    return QFileInfo(NameFromBytes(path)).fileName();
}

}  // namespace

std::unique_ptr<FileChooser> TForm1::SystemFileChooser(QWidget* form) {
    return std::make_unique<DialogFileChooser>(form);
}

void TForm1::WrButtonClick() {
    StorePoints(*OpenDialog1, document_.PointsInOrder());
}

void TForm1::RdButtonClick() {
    StartPlot(&PlotDocument::BeginRead, [this] {
        const auto fileName = ChooseFileToRead(*OpenDialog1);
        if (!fileName) {
            document_.Load({});
            return;
        }
        StartReading(ShownName(*fileName), ReadFileInBackground(*fileName));
    });
}

void TForm1::ReadFile(const std::string& fileName) {
    ReadInBackground(ShownName(fileName), [fileName] { return ReadFileInBackground(fileName); });
}

void TForm1::ClientSizeChanged() {}

void TForm1::ConnectDrops() {
    // Read after the drop has ended, so that the program it came from is not held up by
    // the wait for the window manager or by an error box.
    connect(Plot, &PlotWidget::FileDropped, this, [this](const std::string& fileName) {
        QTimer::singleShot(0, this, [this, fileName] { ReadFile(fileName); });
    });
}
