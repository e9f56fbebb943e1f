#pragma once

#include <string>

class QWidget;

// The error box over parent: a critical message box with an OK button, titled with the
// application's name, shown until the user closes it.
void ShowErrorBox(QWidget* parent, const std::string& message);
