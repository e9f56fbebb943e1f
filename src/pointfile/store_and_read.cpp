/*
 * Moves points between a PointSet and a file, with the name picked in a dialog or passed in.
 * Storing copies the set into FilePoints first; reading refills the set and then plots it. A
 * cancelled dialog returns before the set, file or canvas is touched.
 */
#include "pointfile/store_and_read.h"

#include "pointfile/point_file_io.h"
#include "points/plot_all_points.h"

namespace {

static_assert(MaxFilePoints == MaxPoints, "a file holds at most what the table can take");

FilePoints PointsOf(const PointSet& s) {
    FilePoints points;
    points.reserve(static_cast<std::size_t>(s.PointCount));
    Traverse(s, [&](std::int32_t x, std::int32_t y) { points.push_back({x, y}); });
    return points;
}

}  // namespace

void LoadFilePoints(PointSet& s, const FilePoints& points) {
    Empty(s);
    for (const FilePoint& p : points) Append(s, p.X, p.Y);
}

void StorePoints(FileChooser& dialog, const PointSet& s) {
    const auto fileName = dialog.Execute("Output File", FileDialogPurpose::Save);
    if (!fileName) return;
    StorePointFile(*fileName, PointsOf(s));
}

void ReadPoints(FileChooser& dialog, Canvas& canvas, const PlotGeometry& g, PointSet& s) {
    const auto fileName = dialog.Execute("Input File", FileDialogPurpose::Open);
    if (!fileName) return;
    ReadPointsFromFile(*fileName, canvas, g, s);
}

void ReadPointsFromFile(const std::string& fileName, Canvas& canvas, const PlotGeometry& g,
                        PointSet& s) {
    // The file is read in full before LoadFilePoints empties the set, so a read that throws leaves
    // the old points in place.
    LoadFilePoints(s, ReadPointFile(fileName));
    PlotAllPoints(canvas, g, s);
}
