#include "app/desktop/dialog_file_chooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/desktop/file_names.h"
#include "core/point_formats.h"

namespace {

// Whether Store and Read show the system's own file dialog. On Windows it is the common
// file dialog that every program there shows; on Linux Qt's own dialog behaves the same on
// every desktop, with or without a portal.
bool UseSystemFileDialog() {
    return QGuiApplication::platformName() == QLatin1String("windows");
}

}  // namespace

std::optional<std::string> DialogFileChooser::Execute(const std::string& title,
                                                      FileDialogPurpose purpose) {
    QFileDialog dialog(parent_, QString::fromStdString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog, !UseSystemFileDialog());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Only the label changes: a save-mode dialog would behave differently in other ways.
    // Qt's own text, so that its translation applies.
    if (purpose == FileDialogPurpose::Save) {
        dialog.setLabelText(QFileDialog::Accept,
                            QCoreApplication::translate("QFileDialog", "&Save"));
    }
    if (!fileName_.isEmpty()) {
        // The system's dialog on Windows takes only the name from selectFile: without its
        // folder, the offered name would open a file of that name in another folder.
        dialog.setDirectory(QFileInfo(fileName_).absolutePath());
        dialog.selectFile(purpose == FileDialogPurpose::Save
                              ? QString::fromStdString(StoreNameFor(fileName_.toStdString()))
                              : fileName_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    fileName_ = dialog.selectedFiles().constFirst();
    return LocalFileBytes(fileName_);
}
