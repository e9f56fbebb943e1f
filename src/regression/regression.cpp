#include "regression/regression.h"

#include <cmath>

#include "platform/real_arith.h"

namespace {

struct RawSums {
    long double n = 0;
    long double Sx = 0, Sxx = 0, Sy = 0, Sxy = 0;

    // n * Sxx - Sx * Sx, which vanishes when all x are equal.
    long double D() const { return n * Sxx - Sx * Sx; }
};

}  // namespace

Regression CalcRegression(const PointSet& points) {
    RawSums s;
    s.n = points.PointCount;
    // Products in 64 bits are exact for any 32-bit values, and so is their conversion.
    Traverse(points, [&](std::int32_t x, std::int32_t y) {
        s.Sx += x;
        s.Sxx += static_cast<long double>(std::int64_t{x} * x);
        s.Sy += y;
        s.Sxy += static_cast<long double>(std::int64_t{x} * y);
    });

    Regression result;
    result.Slope = Divide(s.n * s.Sxy - s.Sx * s.Sy, s.D());
    result.Intercept = Divide(s.Sxx * s.Sy - s.Sx * s.Sxy, s.D());

    const long double mx = Divide(s.Sx, s.n);
    const long double my = Divide(s.Sy, s.n);
    long double Cxy = 0, Cxx = 0, Cyy = 0;
    Traverse(points, [&](std::int32_t x, std::int32_t y) {
        Cxy += (x - mx) * (y - my);
        Cxx += (x - mx) * (x - mx);
        Cyy += (y - my) * (y - my);
    });
    result.Correlation = Divide(Cxy, std::sqrt(Cxx * Cyy));
    return result;
}
