#pragma once

#include "core/point.h"
#include "core/real_arith.h"

// The data x range [x0, x1] of the part of the line y = Slope * x + Intercept that runs
// through the square 0..100 x 0..100: where it enters through the left edge or the bottom
// or top edge, and where it leaves through the right edge or the top or bottom edge. A
// line flatter than 1E-15 spans the full width.
struct LineSpan {
    Real x0 = 0;
    Real x1 = kSquareSide;
};

LineSpan ClipLineToSquare(Real Slope, Real Intercept);
