#pragma once

#include <QByteArray>
#include <QString>

#include "app/reading/background_read.h"

// Files in a browser page come from the user's device as a name and the whole content: the
// browser's file chooser (Read) and a file dropped on the page.
class PageFiles {
  public:
    // The content for Read, by the same rules and with the same errors as a file named on
    // the command line or dropped on the desktop, in the form its name says. The name
    // (made one file name, never a path) becomes what Store offers next.
    FileToRead HandOver(const QString& name, const QByteArray& content);

    // What Store offers as the download's name: the last file read (a table's under its
    // name ending in .txt, as Store writes a point file), else "points.txt".
    QString LastFileName() const;

  private:
    QString lastName_ = QStringLiteral("points.txt");
};
