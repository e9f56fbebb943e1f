#include "core/clip_line.h"

#include "core/real_arith.h"

namespace {

// 1E-15 as a quotient of exact integers: rounded once on every system, where a long double
// literal is rounded twice where long double is wider than Real.
const Real kFlatSlope = Real(1) / 1000000000000000;

}  // namespace

LineSpan ClipLineToSquare(Real Slope, Real Intercept) {
    if (Abs(Slope) < kFlatSlope) return {0, kSquareSide};

    LineSpan span;
    // The comparisons are strict: a line meeting a corner keeps its end on the side edge.
    if (Intercept < 0) {
        span.x0 = Divide(-Intercept, Slope);
    } else if (Intercept > kSquareSide) {
        span.x0 = Divide(kSquareSide - Intercept, Slope);
    } else {
        span.x0 = 0;
    }
    const Real y100 = Slope * kSquareSide + Intercept;
    if (y100 > kSquareSide) {
        span.x1 = Divide(kSquareSide - Intercept, Slope);
    } else if (y100 < 0) {
        span.x1 = Divide(-Intercept, Slope);
    } else {
        span.x1 = kSquareSide;
    }
    return span;
}
