/*
 * Shows an error as a modal box over the parent window and returns only once the user has closed
 * it.
 */
#include "app/message_box_report.h"

#include <QCoreApplication>
#include <QMessageBox>

void MessageBoxReport::Report(const std::string& message) {
    const std::string title =
        ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
    QMessageBox::critical(parent_, QString::fromStdString(title),
                          QString::fromStdString(ErrorReportText(message)), QMessageBox::Ok);
}
