// What the window does in a browser page, where the page is the screen and files live on
// the user's device, out of the program's reach: Read takes the file the browser's chooser
// hands over, Store hands the point file to the browser as a download, and a page whose
// size changes after GO gets the plot laid out on its new size.
#include <QDir>
#include <QFileDialog>

#include "app/form1.h"
#include "app/maximized_wait.h"
#include "core/file_bytes.h"
#include "core/point_file_writer.h"

namespace {

// The browser's chooser hands over a name and the whole content. Read then reads it from
// the program's own in-memory file system, by the same rules and through the same
// background read as a file on the desktop.
const QString kChosenFolder = QStringLiteral("/chosen");

// What Store offers as the download's name: the last file read, else this.
QString& LastFileName() {
    static QString name = QStringLiteral("points.txt");
    return name;
}

// A name the browser gave, as one name in kChosenFolder: never a path of its own.
QString SafeFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/'))) {
        return QStringLiteral("points.txt");
    }
    return name;
}

}  // namespace

void TForm1::WrButtonClick() {
    const std::string bytes = FormatPointFile(document_.PointsInOrder());
    QFileDialog::saveFileContent(QByteArray(bytes.data(), qsizetype(bytes.size())),
                                 LastFileName());
}

void TForm1::RdButtonClick() {
    // Nothing changes until a file arrives: a chooser closed without one leaves the plot.
    QFileDialog::getOpenFileContent(
        QString(), [this](const QString& name, const QByteArray& content) {
            if (name.isEmpty()) return;
            Dispatch([this, fileName = SafeFileName(name), content] {
                if (Reading()) return;
                QDir().mkpath(kChosenFolder);
                const std::string path = (kChosenFolder + QLatin1Char('/') + fileName).toStdString();
                ReplaceFileBytes(path, std::string_view(content.constData(), content.size()));
                LastFileName() = fileName;
                ReadFile(path);
            });
        });
}

void TForm1::ClientSizeChanged() {
    if (!document_.LaidOut() || Reading() || maximized_->Waiting() || dispatching_) return;
    Dispatch([this] { Show(document_.LayOutAgain(width(), height(), devicePixelRatioF())); });
}
