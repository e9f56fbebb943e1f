#pragma once

#include <QByteArray>
#include <QString>

#include "support/temp_folder.h"

// A file's bytes as the real-window tests compare a stored file; none where it cannot be read.
inline QByteArray Contents(const QString& path) {
    return QByteArray::fromStdString(ReadBytes(path.toStdString()));
}
