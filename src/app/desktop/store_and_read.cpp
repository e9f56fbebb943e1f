/*
 * Asks for a file name through the chooser; storing then writes the points, while reading hands
 * the name back.
 */
#include "app/desktop/store_and_read.h"

#include "system/point_file_io.h"

void StorePoints(FileChooser& dialog, std::span<const Point> points) {
    const auto fileName = dialog.Execute("Output File", FileDialogPurpose::Save);
    if (!fileName) return;
    StorePointFile(*fileName, points);
}

std::optional<std::string> ChooseFileToRead(FileChooser& dialog) {
    return dialog.Execute("Input File", FileDialogPurpose::Open);
}
