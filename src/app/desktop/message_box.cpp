/*
 * Shows an error in a modal box whose title is derived from the executable's path; the call
 * returns once the box is closed.
 */
#include "app/desktop/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "core/error_report_text.h"

void ShowErrorBox(QWidget* parent, const std::string& message) {
    const std::string title =
        ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
    QMessageBox::critical(parent, QString::fromStdString(title),
                          QString::fromStdString(ErrorReportText(message)), QMessageBox::Ok);
}
