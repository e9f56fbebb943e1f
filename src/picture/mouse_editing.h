#pragma once

#include <cstdint>
#include <optional>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point_set.h"

// Editing the point set on the picture, from a press at client pixels or from the
// keyboard's grid cursor at data units: the same rules and the same markers either way.

// A left press at client (X, Y): the grid point under it, truncated toward zero, is added
// as AddGridPointAt adds it (a press less than one unit outside counts as on the edge).
// The point added, if one was.
std::optional<Point> AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                                std::int32_t Y);

// A right press at client (X, Y): what DeleteGridPointNear deletes at the pressed grid
// position; the point deleted, if one was.
std::optional<Point> DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s,
                                     std::int32_t X, std::int32_t Y);

// Adds the grid point (px, py) if it lies on the square, is not in the set yet and the
// set has room, and draws its marker on the grid position; true if it was added.
bool AddGridPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                    std::int32_t py);

// Deletes the point entered last among those within one unit of (px, py) on both axes,
// erasing its marker in white; the deleted point, if there was one.
std::optional<Point> DeleteGridPointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s,
                                         std::int32_t px, std::int32_t py);
