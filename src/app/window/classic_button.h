#pragma once

#include <QPushButton>

// A push button that Return and Enter press when it has the focus, as Space does: a person
// who works from the keyboard presses the focused button with either.
class ClassicButton : public QPushButton {
    Q_OBJECT

  public:
    ClassicButton(const QString& caption, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
