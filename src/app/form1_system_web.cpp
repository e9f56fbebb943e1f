// What the window does in a browser page, where the page is the screen and files live on
// the user's device, out of the program's reach: Read takes the bytes of the file the
// browser's chooser hands over, Store hands the point file to the browser as a download,
// and a page whose size changes after GO gets the plot laid out on its new size.
#include <QFileDialog>

#include "app/form1.h"
#include "app/maximized_wait.h"
#include "app/page_files.h"
#include "core/point_file_writer.h"

std::unique_ptr<FileChooser> TForm1::SystemFileChooser(QWidget*) {
    return nullptr;
}

void TForm1::WrButtonClick() {
    const std::string bytes = FormatPointFile(document_.PointsInOrder());
    QFileDialog::saveFileContent(QByteArray(bytes.data(), qsizetype(bytes.size())), LastFileName());
}

void TForm1::RdButtonClick() {
    // Nothing changes until a file arrives: a chooser closed without one leaves the plot.
    QFileDialog::getOpenFileContent(QString(),
                                    [this](const QString& name, const QByteArray& content) {
                                        if (!name.isEmpty())
                                            ReadHandedOverFile(*this, name, content);
                                    });
}

void TForm1::ClientSizeChanged() {
    if (maximized_->Waiting() || dispatching_) return;
    Dispatch([this] { document_.LayOutAgain(); });
}

void TForm1::ConnectDrops() {
    // A page's drop reaches the window through the page's script, with the file's name and
    // bytes (main_web.cpp), never as a file of the user's to read by name.
}
