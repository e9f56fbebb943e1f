#pragma once

#include <QByteArray>
#include <QString>

class TForm1;

// Files in a browser page come from the user's device as a name and the whole content: the
// browser's file chooser (Read) and a file dropped on the page.

// Puts the content into the program's own in-memory file system and has the window read
// it as it reads a file named on the command line or dropped on the desktop: GO, then the
// file by the same rules, as one step. The name becomes what Store offers next.
void ReadHandedOverFile(TForm1& form, const QString& name, const QByteArray& content);

// What Store offers as the download's name: the last file read, else "points.txt".
QString LastFileName();
