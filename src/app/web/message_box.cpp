// The error box in a browser page: window-modal and shown with open(), since a page has no
// nested event loop to wait in; the page's live region says the box as a whole, its title,
// message and button, as the focus on its button will.
#include <QMessageBox>
#include <QPushButton>

#include "app/web/message_box.h"
#include "app/web/page_speech.h"
#include "app/window/focus_text.h"
#include "core/error_report_text.h"

void ShowErrorBox(QWidget* parent_, const std::string& message) {
    const QString text = QString::fromStdString(ErrorReportText(message));
    auto* box =
        new QMessageBox(QMessageBox::Critical, QString::fromStdString(ApplicationTitle("trelmo")),
                        text, QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setEscapeButton(QMessageBox::Ok);
    // The box returns at once; once it closes, the keys go back to where the window put
    // them meanwhile (the plot, after a failed act), as a desktop's modal box does.
    QWidget* window = parent_;
    QObject::connect(box, &QDialog::finished, window, [window] {
        window->activateWindow();
        if (QWidget* focus = window->focusWidget()) focus->setFocus(Qt::OtherFocusReason);
    });
    box->open();
    SayOnPage(FocusText(*box->button(QMessageBox::Ok)));
}
