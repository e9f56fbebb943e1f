#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point_set.h"

// A left press at client (X, Y): adds the grid point under it, truncated toward zero, if
// it lies on the square (a press less than one unit outside counts as on the edge), is
// not in the set yet and the set has room; then draws its marker on the grid position.
void AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X, std::int32_t Y);

// A right press at client (X, Y): deletes the point entered last among those within one
// unit on both axes of the pressed grid position, erasing its marker in white.
void DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                     std::int32_t Y);
