#include "app/dropped_file.h"

// A page's script takes a dropped file itself, with its name and bytes (main_web.cpp):
// what Qt hands the plot from a drop carries no file of the user's to read.
std::optional<std::string> DroppedLocalFile(const QMimeData*) {
    return std::nullopt;
}
