#include "core/clip_line.h"

#include <cmath>

#include "core/real_arith.h"

namespace {

constexpr long double kFlatSlope = 1e-15L;

}  // namespace

LineSpan ClipLineToSquare(long double Slope, long double Intercept) {
    if (std::fabs(Slope) < kFlatSlope) return {0, 100};

    LineSpan span;
    // The comparisons are strict: a line meeting a corner keeps its end on the side edge.
    if (Intercept < 0) {
        span.x0 = Divide(-Intercept, Slope);
    } else if (Intercept > 100) {
        span.x0 = Divide(100 - Intercept, Slope);
    } else {
        span.x0 = 0;
    }
    const long double y100 = Slope * 100 + Intercept;
    if (y100 > 100) {
        span.x1 = Divide(100 - Intercept, Slope);
    } else if (y100 < 0) {
        span.x1 = Divide(-Intercept, Slope);
    } else {
        span.x1 = 100;
    }
    return span;
}
