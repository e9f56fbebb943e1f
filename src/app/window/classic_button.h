#pragma once

#include <QPushButton>

// A push button that Return and Enter press when it has the focus, as Space does: on the
// desktop the program comes from, Return presses the focused button.
class ClassicButton : public QPushButton {
    Q_OBJECT

  public:
    ClassicButton(const QString& caption, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
