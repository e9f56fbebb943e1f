#include "app/window/classic_button.h"

#include <QKeyEvent>

ClassicButton::ClassicButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void ClassicButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()) {
        // As Space does: pressed down, then clicked, so the button is seen going in.
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}
