/*
 * Joins the file dialog, the point files and the plot: a chosen name leads to a store, or to a
 * load followed by a redraw of the points in use. A cancelled dialog leaves everything as it was.
 */
#include "app/store_and_read.h"

#include "core/point_file_io.h"
#include "picture/plot_all_points.h"

void StorePoints(FileChooser& dialog, const PointSet& s) {
    const auto fileName = dialog.Execute("Output File", FileDialogPurpose::Save);
    if (!fileName) return;
    StorePointFile(*fileName, PointsInUse(s));
}

void ReadPoints(FileChooser& dialog, Canvas& canvas, const PlotGeometry& g, PointSet& s,
                const PointFileRead& read) {
    const auto fileName = dialog.Execute("Input File", FileDialogPurpose::Open);
    if (!fileName) return;
    ReadPointsFromFile(*fileName, canvas, g, s, read);
}

void ReadPointsFromFile(const std::string& fileName, Canvas& canvas, const PlotGeometry& g,
                        PointSet& s, const PointFileRead& read) {
    // The file is read in full before Load runs, so a read that throws leaves the set and the
    // picture unchanged. An empty read function falls back to ReadPointFile.
    Load(s, read ? read(fileName) : ReadPointFile(fileName));
    PlotAllPoints(canvas, g, PointsInUse(s));
}
