#pragma once

#include "core/real_arith.h"

// Line ends far outside the client area, which only points from a file produce. The
// rasteriser is not made for coordinates near the 32-bit limits, so such a line is cut
// back to a square around the client area before it is drawn; the part that can reach
// the client area keeps its course. In the extended type, so that the cut ends, and so
// the pixels drawn, are the same on every processor.
struct FarLine {
    Real x0, y0, x1, y1;
};

// Whether an end lies further out than the rasteriser takes without cutting.
bool IsFar(const FarLine& line);

// Cuts the line to the square from -margin to reach + margin on both axes, where reach is
// the client area's larger side (Liang-Barsky). False when nothing of it lies inside.
bool CutToSquare(FarLine& line, int clientWidth, int clientHeight, int margin);

// v to the nearest whole number, halves away from zero (as llround); v within the range
// of long long.
long long NearestWhole(Real v);
