#pragma once

#include <QString>

class QWidget;

// What a screen reader says for the control that has just taken the focus: its name and
// description. A control in a dialog (the error box, the progress dialog) is said with the
// dialog as a whole, as a desktop's screen reader reads a dialog that opens: its title and
// what it says, then the control ("Trelmo. 入力値が数値ではありません. OK"), so that a
// message is never left behind the name of its button.
QString FocusText(const QWidget& focused);
