#include "platform/dialog_file_chooser.h"

#include <QFileDialog>

std::optional<std::string> DialogFileChooser::Execute(const std::string& title) {
    QFileDialog dialog(parent_, QString::fromStdString(title));
    // Qt's own dialog behaves the same on every desktop, with or without a portal.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    fileName_ = dialog.selectedFiles().constFirst();
    return fileName_.toStdString();
}
