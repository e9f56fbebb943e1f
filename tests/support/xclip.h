#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "support/x_session.h"

// What xclip, another program on the session's display, reads from the X clipboard's owner
// in the given form (TARGETS, UTF8_STRING, image/png), through a file in the folder.
inline QByteArray XclipReads(XSession& x, const QString& folder, const QString& target) {
    const QString path = QDir(folder).filePath("xclip-out");
    QFile::remove(path);
    x.Run("sh",
          {"-c", "xclip -selection clipboard -o -t \"$0\" >\"$1\" 2>/dev/null", target, path});
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
