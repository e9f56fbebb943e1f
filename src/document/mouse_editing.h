#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point_set.h"

// Editing the point set on the picture, from a press at client pixels or from the
// keyboard's grid cursor at data units: the same rules and the same markers either way.
// The rules (which entry, which point) are decided apart from the act, so that the history
// can keep the act as a step and do it (plot_steps.h).

// What one edit did: the grid point it was made at, and the entry it added or deleted
// (0 for none) with that entry's point.
struct GridEdit {
    Point at;
    std::int32_t entry = 0;
    Point point;
};

// The grid point under client (X, Y), each coordinate truncated toward zero. A square
// without width (a client area too small for one) raises its RealError.
Point GridPointAt(const PlotGeometry& g, std::int32_t X, std::int32_t Y);

// What an add at the grid point (px, py) would do: entry PointCount + 1 with that point if
// it lies on the square, is not in the set yet and the set has room; else no entry (0).
GridEdit WhatAddDoes(const PointSet& s, std::int32_t px, std::int32_t py);

// What a delete at the grid point (px, py) would do: the entry entered last among those
// within one unit on both axes, with its point; else no entry (0).
GridEdit WhatDeleteDoes(const PointSet& s, std::int32_t px, std::int32_t py);

// A left press at client (X, Y): the grid point under it, truncated toward zero, is added
// as AddGridPointAt adds it (a press less than one unit outside counts as on the edge).
GridEdit AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                    std::int32_t Y);

// A right press at client (X, Y): what DeleteGridPointNear deletes at the pressed grid
// position.
GridEdit DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                         std::int32_t Y);

// Adds the grid point (px, py) as the last entry if it lies on the square, is not in the
// set yet and the set has room, and draws its marker on the grid position.
GridEdit AddGridPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                        std::int32_t py);

// Deletes the point entered last among those within one unit of (px, py) on both axes,
// erasing its marker in white.
GridEdit DeleteGridPointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                             std::int32_t py);
