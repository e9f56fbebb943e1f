#include "core/regression.h"

#include "core/real_arith.h"

namespace {

// 128 bits hold every sum and both numerators exactly: n <= 1000 and |x|, |y| <= 2^31 keep
// the sums of products below 2^72 and the intercept's numerator below 2^115.
using Exact = __int128;

// The raw sums of the first pass as exact integers, and the terms formed from them.
struct RawSums {
    Exact n = 0;
    Exact Sx = 0, Sxx = 0, Sy = 0, Sxy = 0;

    // n * Sxx - Sx * Sx: zero exactly when all x are equal (or n < 2).
    Exact D() const { return n * Sxx - Sx * Sx; }
    Exact SlopeNumerator() const { return n * Sxy - Sx * Sy; }
    Exact InterceptNumerator() const { return Sxx * Sy - Sx * Sxy; }
};

// Each exact integer is rounded once to 80 bits, then the quotient once more. Where every
// term fits in 64 bits, as for every mouse set, this is the 80-bit arithmetic of the raw
// sums bit for bit; beyond that it no longer cancels.
Real Quotient(Exact numerator, Exact denominator) {
    return Divide(Real(numerator), Real(denominator));
}

}  // namespace

Regression CalcRegression(std::span<const Point> points) {
    RawSums s;
    s.n = static_cast<Exact>(points.size());
    for (const auto [x, y] : points) {
        s.Sx += x;
        s.Sxx += std::int64_t{x} * x;
        s.Sy += y;
        s.Sxy += std::int64_t{x} * y;
    }

    Regression result;
    result.Slope = Quotient(s.SlopeNumerator(), s.D());
    result.Intercept = Quotient(s.InterceptNumerator(), s.D());

    // n and |Sx|, |Sy| (below 2^41) convert to Real exactly: each mean is the exact mean
    // rounded once.
    const Real n = Real(s.n);
    const Real mx = Divide(Real(s.Sx), n);
    const Real my = Divide(Real(s.Sy), n);
    Real Cxy = 0, Cxx = 0, Cyy = 0;
    for (const auto [x, y] : points) {
        Cxy += (x - mx) * (y - my);
        Cxx += (x - mx) * (x - mx);
        Cyy += (y - my) * (y - my);
    }
    result.Correlation = Divide(Cxy, Sqrt(Cxx * Cyy));
    return result;
}
