// The error box in a browser page: window-modal and shown with open(), since a page has no
// nested event loop to wait in; the page's live region says its message.
#include <QMessageBox>

#include "app/message_box_report.h"
#include "app/page_speech.h"

void MessageBoxReport::Show(const std::string& message) {
    const QString text = QString::fromStdString(ErrorReportText(message));
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromStdString(ApplicationTitle("trelmo")),
                                text, QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setEscapeButton(QMessageBox::Ok);
    box->open();
    SayOnPage(text);
}
