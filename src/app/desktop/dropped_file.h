#pragma once

#include <optional>
#include <string>

class QMimeData;

// The one local file that a drag carries, or nothing for anything else (several files,
// a remote address, text).
std::optional<std::string> DroppedLocalFile(const QMimeData* data);
