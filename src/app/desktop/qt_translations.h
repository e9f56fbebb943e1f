#pragma once

class QCoreApplication;

// Makes Qt's own texts (the file dialog, the message box buttons) speak the system
// locale's language, from the translations installed with Qt. The program's own texts are
// not translated. False when there is none for the locale.
bool InstallQtTranslations(QCoreApplication& application);
