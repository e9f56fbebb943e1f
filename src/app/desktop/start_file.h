#pragma once

#include <QString>

class TForm1;

// For a file named at start (a file manager's "Open with"): once the event loop runs and
// the window is on the screen, GO and then Read of that file without the dialog, as one
// handler. Called once the window has been shown.
void ReadFileAtStart(TForm1& form, const QString& fileName);
