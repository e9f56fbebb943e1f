#pragma once

#include <QByteArray>
#include <QString>

class TForm1;

// Files in a browser page come from the user's device as a name and the whole content: the
// browser's file chooser (Read) and a file dropped on the page.

// Has the window read the content as it reads a file named on the command line or dropped
// on the desktop: GO, then the bytes by the same rules and with the same errors, as one
// step. The name (made one file name, never a path) becomes what Store offers next.
void ReadHandedOverFile(TForm1& form, const QString& name, const QByteArray& content);

// What Store offers as the download's name: the last file read (a table's under its name
// ending in .txt, as Store writes a point file), else "points.txt".
QString LastFileName();
