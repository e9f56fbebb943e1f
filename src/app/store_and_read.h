#pragma once

#include <functional>
#include <string>
#include "app/file_chooser.h"

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point.h"
#include "core/point_set.h"

// How Read gets the points of a named file: ReadPointFile, or the window's reading that
// keeps the window responsive.
using PointFileRead = std::function<PointList(const std::string& fileName)>;

// Store: asks for a file name with the dialog titled "Output File" and writes the point
// set there as a point file. Cancelling does nothing. Neither the set nor the screen
// changes, also when writing fails.
void StorePoints(FileChooser& dialog, const PointSet& s);

// The second half of Read, on a plot that has just been laid out and emptied: asks for a
// file with the dialog titled "Input File", loads its points into the set and draws them.
// The set takes points only from a file read to its end without error, so a cancelled
// or failed Read leaves it as it was, with nothing drawn.
void ReadPoints(FileChooser& dialog, Canvas& canvas, const PlotGeometry& g, PointSet& s,
                const PointFileRead& read = {});

// The same without the dialog, for a file named by other means (the command line, a drop).
void ReadPointsFromFile(const std::string& fileName, Canvas& canvas, const PlotGeometry& g,
                        PointSet& s, const PointFileRead& read = {});
