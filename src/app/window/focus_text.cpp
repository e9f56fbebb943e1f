#include "app/window/focus_text.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>

namespace {

// Sentences joined as they are spoken: a full stop between two, unless the first has one.
void AppendSentence(QString& text, const QString& sentence) {
    if (sentence.isEmpty()) return;
    if (!text.isEmpty()) {
        text += text.endsWith(u'.') || text.endsWith(u'。') ? QStringLiteral(" ")
                                                            : QStringLiteral(". ");
    }
    text += sentence;
}

QString ControlText(const QWidget& control) {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&control));
    if (!accessible) return {};
    QString text = accessible->text(QAccessible::Name);
    AppendSentence(text, accessible->text(QAccessible::Description));
    return text;
}

}  // namespace

QString FocusText(const QWidget& focused) {
    const auto* dialog = qobject_cast<const QDialog*>(focused.window());
    if (!dialog || dialog == &focused) return ControlText(focused);
    QString text = dialog->windowTitle();
    // What the dialog says is in its labels, in the order it lays them out.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisibleTo(dialog)) AppendSentence(text, label->text());
    }
    AppendSentence(text, ControlText(focused));
    return text;
}
