#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/desktop/file_chooser.h"
#include "core/point.h"

// Store: asks for a file name with the dialog titled "Output File" and writes the points
// there as a point file. Cancelling does nothing; a failed write raises its I/O error.
void StorePoints(FileChooser& dialog, std::span<const Point> points);

// Read's question: the file chosen in the dialog titled "Input File", or nothing when
// the user cancels.
std::optional<std::string> ChooseFileToRead(FileChooser& dialog);
