#pragma once

// The data x range [x0, x1] of the part of the line y = Slope * x + Intercept that runs
// through the square 0..100 x 0..100: where it enters through the left edge or the bottom
// or top edge, and where it leaves through the right edge or the top or bottom edge. A
// line flatter than 1E-15 spans the full width.
struct LineSpan {
    long double x0 = 0;
    long double x1 = 100;
};

LineSpan ClipLineToSquare(long double Slope, long double Intercept);
