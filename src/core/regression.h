#pragma once

#include <span>

#include "core/point.h"
#include "core/real_arith.h"

// The least-squares line y = Slope * x + Intercept of y on x, and Pearson's correlation
// coefficient of the same points, all in 80-bit extended precision.
struct Regression {
    Real Correlation = 0;
    Real Slope = 0;
    Real Intercept = 0;
};

// Slope and intercept from the raw sums of one pass, summed and combined as exact
// integers and rounded only in the final quotients; the correlation from a second pass
// centred on the means. A set with no line or no correlation (no points, one point, all
// x equal, or all y equal) raises RealError(InvalidOperation); nothing it returns is ever
// a NaN or an infinity.
Regression CalcRegression(std::span<const Point> points);
