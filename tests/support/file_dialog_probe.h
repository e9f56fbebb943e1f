#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <string>

#include "app/desktop/file_chooser.h"

// Runs a file chooser for real and works its dialog as a user would: reads the buttons'
// texts, then types the answer into the file name field and presses the accept button,
// or presses the cancel button when there is no answer. Any further question (a message
// box) is noted and declined.
struct FileDialogVisit {
    QString acceptText;
    QString cancelText;
    bool askedAQuestion = false;
    std::optional<std::string> chosen;
};

inline FileDialogVisit VisitFileDialog(FileChooser& chooser, const std::string& title,
                                       FileDialogPurpose purpose,
                                       const std::optional<QString>& answer) {
    FileDialogVisit visit;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            visit.askedAQuestion = true;
            question->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !visit.acceptText.isNull()) return;
        auto* box = dialog->findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                visit.acceptText = button->text();
            }
            if (box->buttonRole(button) == QDialogButtonBox::RejectRole) {
                visit.cancelText = button->text();
            }
        }
        if (!answer) {
            dialog->reject();
            return;
        }
        // Typed with the focus in the field, as a user types, so that the typed name
        // replaces the one the dialog offered.
        QApplication::setActiveWindow(dialog);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        field->setFocus();
        field->setText(*answer);
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
        }
    });
    poll.start();
    visit.chosen = chooser.Execute(title, purpose);
    return visit;
}
