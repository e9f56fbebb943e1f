#pragma once

#include <QWidget>
#include <functional>

// Shows the program's window for the first time, then calls shown, at once where no screen
// reader could be listening, else as soon as the program is on the accessibility bus (or
// after a short deadline): a window that is activated before the program can tell a screen
// reader so is never announced.
void ShowWhenHeard(QWidget& window, std::function<void()> shown);
