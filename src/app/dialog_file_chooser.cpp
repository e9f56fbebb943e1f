#include "app/dialog_file_chooser.h"

#include <QCoreApplication>
#include <QFileDialog>

#include "app/file_names.h"

std::optional<std::string> DialogFileChooser::Execute(const std::string& title,
                                                      FileDialogPurpose purpose) {
    QFileDialog dialog(parent_, QString::fromStdString(title));
    // Qt's own dialog behaves the same on every desktop, with or without a portal.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Only the label changes: a save-mode dialog would behave differently in other ways.
    // Qt's own text, so that its translation applies.
    if (purpose == FileDialogPurpose::Save) {
        dialog.setLabelText(QFileDialog::Accept,
                            QCoreApplication::translate("QFileDialog", "&Save"));
    }
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    fileName_ = dialog.selectedFiles().constFirst();
    return LocalFileBytes(fileName_);
}
