#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/regression.h"
#include "support/error_of.h"
#include "support/point_sets.h"
#include "support/same_bits.h"

namespace {

long Bits(const mpz_class& v) {
    return static_cast<long>(mpz_sizeinbase(v.get_mpz_t(), 2));
}

// The extended value nearest to m * 2^exp2 (ties to even), for m of at least 66 bits;
// `inexact` says that the exact value lies a little above m * 2^exp2.
long double RoundToExtended(mpz_class m, bool inexact, long exp2) {
    const long extra = Bits(m) - 64;
    const mpz_class dropped = m & ((mpz_class(1) << extra) - 1);
    const mpz_class half = mpz_class(1) << (extra - 1);
    m >>= extra;
    if (dropped > half || (dropped == half && (inexact || mpz_odd_p(m.get_mpz_t())))) m += 1;
    // Two 32-bit halves keep the conversion exact.
    const long double high = static_cast<long double>(mpz_class(m >> 32).get_ui());
    const long double low = static_cast<long double>(mpz_class(m & 0xFFFFFFFFu).get_ui());
    return std::ldexp(std::ldexp(high, 32) + low, static_cast<int>(exp2 + extra));
}

// The extended value nearest to num / den.
long double RoundedQuotient(const mpz_class& num, const mpz_class& den) {
    if (num == 0) return 0;
    const mpz_class a = abs(num), b = abs(den);
    const long k = std::max(0L, 66 + Bits(b) - Bits(a));
    const mpz_class scaled = a << k;
    mpz_class q, r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), b.get_mpz_t());
    const long double v = RoundToExtended(q, r != 0, -k);
    return (num < 0) != (den < 0) ? -v : v;
}

// The extended value nearest to sqrt(p / q), p >= 0, q > 0.
long double RoundedSqrtOfRatio(const mpz_class& p, const mpz_class& q) {
    if (p == 0) return 0;
    const long k = std::max(0L, (132 - Bits(p) + Bits(q)) / 2 + 1);
    const mpz_class scaled = p << (2 * k);
    mpz_class t, r, s;
    mpz_fdiv_qr(t.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), q.get_mpz_t());
    mpz_sqrt(s.get_mpz_t(), t.get_mpz_t());
    return RoundToExtended(s, r != 0 || s * s != t, -k);
}

struct Exact {
    long double Slope, Intercept, Correlation;
};

// Sums in 128-bit integers, then slope, intercept and r from exact rationals.
Exact ExactRegression(const Points& points) {
    __int128 n = 0, Sx = 0, Sy = 0, Sxx = 0, Sxy = 0, Syy = 0;
    for (auto [x, y] : points) {
        ++n;
        Sx += x;
        Sy += y;
        Sxx += static_cast<__int128>(x) * x;
        Sxy += static_cast<__int128>(x) * y;
        Syy += static_cast<__int128>(y) * y;
    }
    auto big = [](__int128 v) {
        const bool negative = v < 0;
        unsigned __int128 u = negative ? -static_cast<unsigned __int128>(v) : v;
        mpz_class m = mpz_class(static_cast<unsigned long>(u >> 64));
        m <<= 64;
        m += mpz_class(static_cast<unsigned long>(u & ~0UL));
        return negative ? mpz_class(-m) : m;
    };
    const mpz_class N = big(n), X = big(Sx), Y = big(Sy), XX = big(Sxx), XY = big(Sxy),
                    YY = big(Syy);
    const mpz_class D = N * XX - X * X;
    const mpz_class Nxy = N * XY - X * Y;
    const mpz_class Dy = N * YY - Y * Y;
    Exact e;
    e.Slope = RoundedQuotient(Nxy, D);
    e.Intercept = RoundedQuotient(XX * Y - X * XY, D);
    const long double r = RoundedSqrtOfRatio(Nxy * Nxy, D * Dy);
    e.Correlation = Nxy < 0 ? -r : r;
    return e;
}

// Distance in units in the last place of |r| <= 1, counted at the scale of 1 so that a
// correlation near 0 is not judged by its own tiny ulp.
long double UlpsOfOne(Real a, Real b) {
    return std::fabs(static_cast<long double>(a) - static_cast<long double>(b)) /
           std::numeric_limits<long double>::epsilon();
}

// Distance in units in the last place of the exact value's own binade; 0 only for 0.
long double UlpsOf(Real value, long double exact) {
    if (exact == 0) return value == 0 ? 0 : std::numeric_limits<long double>::infinity();
    return std::fabs(static_cast<long double>(value) - exact) /
           std::ldexp(1.0L, std::ilogb(exact) - 63);
}

// Slope and intercept as the raw sums give them when every accumulator and every term is
// an 80-bit real: the arithmetic that the exact integers must reproduce bit for bit
// wherever it was exact.
struct Extended80 {
    long double Slope, Intercept;
};
Extended80 RawSumsIn80Bits(const Points& points) {
    long double n = 0, Sx = 0, Sxx = 0, Sy = 0, Sxy = 0;
    for (auto [x, y] : points) {
        ++n;
        Sx += x;
        Sxx += static_cast<long double>(std::int64_t{x} * x);
        Sy += y;
        Sxy += static_cast<long double>(std::int64_t{x} * y);
    }
    const long double D = n * Sxx - Sx * Sx;
    return {(n * Sxy - Sx * Sy) / D, (Sxx * Sy - Sx * Sxy) / D};
}

// The correlation as the centred pass gives it in the hardware's 80-bit arithmetic, operation
// for operation: the exact sums rounded once into the means, then the three centred sums and
// their quotient. Either form of Real must give these very bits.
long double CorrelationIn80Bits(const Points& points) {
    std::int64_t Sx = 0, Sy = 0;
    for (auto [x, y] : points) {
        Sx += x;
        Sy += y;
    }
    const auto n = static_cast<long double>(points.size());
    const long double mx = Sx / n, my = Sy / n;
    long double Cxy = 0, Cxx = 0, Cyy = 0;
    for (auto [x, y] : points) {
        Cxy += (x - mx) * (y - my);
        Cxx += (x - mx) * (x - mx);
        Cyy += (y - my) * (y - my);
    }
    return Cxy / std::sqrt(Cxx * Cyy);
}

Points RandomPoints(std::mt19937_64& random, int n, std::int32_t lo, std::int32_t hi) {
    std::uniform_int_distribution<std::int32_t> value(lo, hi);
    Points points;
    while (static_cast<int>(points.size()) < n) points.emplace_back(value(random), value(random));
    return points;
}

}  // namespace

TEST(CalcRegression, ThreePointExample) {
    const Regression r = CalcRegression(ListOf({{10, 20}, {20, 30}, {30, 50}}));
    EXPECT_EQ(r.Slope, 1.5L);
    EXPECT_EQ(r.Intercept, 2000.0L / 600.0L);  // 3.3333..., correctly rounded
    EXPECT_NEAR(static_cast<double>(r.Correlation), 0.98198050606196571, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.Correlation * r.Correlation), 0.96428571428571429, 1e-15);
}

TEST(CalcRegression, PointsOnOneLine) {
    struct Case {
        Points points;
        long double slope, intercept, correlation;
    };
    const Case cases[] = {
        {{{0, 10}, {10, 30}, {20, 50}, {45, 100}}, 2, 10, 1},
        {{{0, 100}, {25, 75}, {50, 50}, {100, 0}}, -1, 100, -1},
        {{{3, 7}, {9, 9}}, 1.0L / 3, 6, 1},
        {{{100, 0}, {0, 100}}, -1, 100, -1},
    };
    for (const Case& c : cases) {
        const Regression r = CalcRegression(ListOf(c.points));
        EXPECT_EQ(r.Slope, c.slope);
        EXPECT_EQ(r.Intercept, c.intercept);
        EXPECT_LE(UlpsOfOne(r.Correlation, c.correlation), 2) << static_cast<double>(r.Correlation);
    }
}

TEST(CalcRegression, SymmetricSetHasSlopeAndCorrelationExactlyZero) {
    const Regression r = CalcRegression(ListOf({{0, 0}, {100, 0}, {50, 100}}));
    EXPECT_EQ(r.Slope, 0.0L);
    EXPECT_EQ(r.Correlation, 0.0L);
    EXPECT_EQ(r.Intercept, 100.0L / 3);
}

TEST(CalcRegression, SetsWithoutALineRaiseTheInvalidOperationError) {
    const Points cases[] = {
        {},                              // no points
        {{40, 60}},                      // one point
        {{30, 10}, {30, 90}, {30, 50}},  // all x equal
        {{10, 70}, {20, 70}, {90, 70}},  // all y equal, x differing
        {{5, 5}, {5, 5}},                // the same point twice (a file may repeat)
        {{INT_MAX, 1}, {INT_MAX, -7}},   // all x equal at the far end of the range
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MIN}},
    };
    for (const Points& points : cases) {
        EXPECT_EQ(RealErrorKindOf([&] { CalcRegression(ListOf(points)); }),
                  RealErrorKind::InvalidOperation)
            << points.size();
    }
    EXPECT_EQ(RealErrorMessageOf([] {
                  CalcRegression(ListOf({{1, 1}}));
              }),
              "不正な浮動小数点数演算命令");
}

TEST(CalcRegression, OnlyThePointsInUseCount) {
    PointSet s = SetOf({{10, 20}, {20, 30}, {30, 50}, {99, 0}});
    s.PointCount = 3;  // the fourth entry is stale, as after a delete
    const Regression r = CalcRegression(PointsInUse(s));
    EXPECT_EQ(r.Slope, 1.5L);
}

TEST(CalcRegression, MatchesExactArithmeticOnRandomSets) {
    std::mt19937_64 random(20240611);
    struct Range {
        int maxPoints;
        std::int32_t lo, hi;
    };
    // Mouse values; file values whose sums stay exact in 64 bits; and values whose squares
    // leave the 32-bit range.
    const Range ranges[] = {{1000, 0, 100}, {1000, -10000, 10000}, {8, -131071, 131071}};
    std::uniform_int_distribution<int> count(2, 1000);
    for (const Range& range : ranges) {
        for (int trial = 0; trial < 150; ++trial) {
            const int n = std::min(count(random), range.maxPoints);
            const Points points = RandomPoints(random, n, range.lo, range.hi);
            const Exact exact = ExactRegression(points);
            const Regression r = CalcRegression(ListOf(points));
            // Every sum is exact, so one rounding each: the correctly rounded value, and
            // the very bits that 80-bit sums give.
            EXPECT_EQ(r.Slope, exact.Slope) << n << " points";
            EXPECT_EQ(r.Intercept, exact.Intercept) << n << " points";
            const Extended80 raw = RawSumsIn80Bits(points);
            EXPECT_EQ(r.Slope, raw.Slope) << n << " points";
            EXPECT_EQ(r.Intercept, raw.Intercept) << n << " points";
            EXPECT_LE(UlpsOfOne(r.Correlation, exact.Correlation), 4) << n << " points";
        }
    }
}

TEST(CalcRegression, CorrelationHasTheBitsOfThe80BitCentredPass) {
    struct Set {
        std::string what;
        Points points;
    };
    std::vector<Set> sets = {
        // Three pairs of opposite points put Cxy near 2^64; the last point's term, about
        // -0.7, lies 65 binades below it, where the subtraction rounds to Cxy itself.
        {"a term 65 binades below the sum",
         {{1577233639, 1214502181},
          {-1577233639, -1214502181},
          {2116354972, 2070404184},
          {-2116354972, -2070404184},
          {1564013480, 1909041614},
          {-1564013480, -1909041614},
          {-1, 1}}},
    };
    std::mt19937_64 random(5);
    const struct {
        std::int32_t lo, hi;
    } ranges[] = {{0, 100}, {-10000, 10000}, {INT_MAX - 1000, INT_MAX}, {INT_MIN, INT_MAX}};
    for (const auto& range : ranges) {
        for (const int n : {2, 3, 10, 100, 1000}) {
            Points points = RandomPoints(random, n, range.lo, range.hi);
            // Two distinct x and two distinct y: the set has a correlation.
            points[0] = {range.lo, range.lo};
            points[1] = {range.hi, range.hi};
            sets.push_back({std::to_string(n) + " points from " + std::to_string(range.lo) +
                                " to " + std::to_string(range.hi),
                            points});
        }
    }
    for (const Set& set : sets) {
        const Regression r = CalcRegression(ListOf(set.points));
        EXPECT_TRUE(
            SameBits(static_cast<long double>(r.Correlation), CorrelationIn80Bits(set.points)))
            << set.what;
    }
}

TEST(CalcRegression, OrderOfThePointsChangesNothingBeyondTheLastBits) {
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 50; ++trial) {
        Points points = RandomPoints(random, 1000, 0, 100);
        const Regression before = CalcRegression(ListOf(points));
        std::shuffle(points.begin(), points.end(), random);
        const Regression after = CalcRegression(ListOf(points));
        EXPECT_EQ(after.Slope, before.Slope);
        EXPECT_EQ(after.Intercept, before.Intercept);
        EXPECT_LE(UlpsOfOne(after.Correlation, before.Correlation), 8);
    }
}

TEST(CalcRegression, AnyThirtyTwoBitValuesGiveFiniteResultsOrAnError) {
    std::mt19937_64 random(99);
    const Points extremes = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN},
                             {INT_MIN, 0},       {0, INT_MAX},       {-1, 1}};
    std::vector<Points> sets = {extremes};
    for (int trial = 0; trial < 200; ++trial) {
        sets.push_back(RandomPoints(random, 1 + trial * 5, INT_MIN, INT_MAX));
    }
    for (const Points& points : sets) {
        // A set has a line unless all its x or all its y are equal; then Calc reports
        // the invalid operation, and otherwise every result is finite.
        const auto allEqual = [&](auto coordinate) {
            return std::all_of(points.begin(), points.end(), [&](const auto& p) {
                return coordinate(p) == coordinate(points[0]);
            });
        };
        const bool hasLine = !allEqual([](const auto& p) { return p.first; }) &&
                             !allEqual([](const auto& p) { return p.second; });
        if (!hasLine) {
            EXPECT_EQ(RealErrorKindOf([&] { CalcRegression(ListOf(points)); }),
                      RealErrorKind::InvalidOperation)
                << points.size() << " points";
            continue;
        }
        const Regression r = CalcRegression(ListOf(points));
        EXPECT_TRUE(std::isfinite(static_cast<long double>(r.Slope)) &&
                    std::isfinite(static_cast<long double>(r.Intercept)) &&
                    std::isfinite(static_cast<long double>(r.Correlation)))
            << points.size() << " points";
    }
    // Two distinct far points still make an exact line.
    const Regression r = CalcRegression(ListOf({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}));
    EXPECT_EQ(r.Slope, 1.0L);
    EXPECT_EQ(r.Intercept, 0.0L);
    EXPECT_EQ(r.Correlation, 1.0L);
}

// Far from the origin the raw sums leave the 64-bit significand and n * Sxx - Sx^2 loses
// every digit to cancellation; the exact integers keep slope and intercept to one rounding
// of each term and one of the quotient.
TEST(CalcRegression, ExtremeFileValuesStayWithinTwoUlpsOfTheExactQuotient) {
    std::mt19937_64 random(31);
    struct Range {
        const char* what;
        std::int32_t xLo, xHi, yLo, yHi;
    };
    const Range ranges[] = {
        {"near +2^31", INT_MAX - 1000, INT_MAX, INT_MAX - 1000, INT_MAX},
        {"near -2^31", INT_MIN, INT_MIN + 1000, INT_MIN, INT_MIN + 1000},
        {"x near +2^31, y near -2^31", INT_MAX - 50, INT_MAX, INT_MIN, INT_MIN + 50},
        {"a spread of 100 on 1.5e9", 1500000000, 1500000100, 0, 100},
        {"a spread of 3 on -2e9", -2000000003, -2000000000, -2000000003, -2000000000},
        {"small x, huge y", 0, 100, INT_MAX - 100, INT_MAX},
        {"the whole range", INT_MIN, INT_MAX, INT_MIN, INT_MAX},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.what);
        std::uniform_int_distribution<std::int32_t> x(range.xLo, range.xHi),
            y(range.yLo, range.yHi);
        for (int n : {2, 3, 10, 999, 1000, 1000, 1000}) {
            Points points;
            while (static_cast<int>(points.size()) < n) points.emplace_back(x(random), y(random));
            // Two distinct x make the set non-degenerate, whatever the rest.
            points[0].first = range.xLo;
            points[1].first = range.xHi;
            points[1].second = range.yHi;
            const Exact exact = ExactRegression(points);
            const Regression r = CalcRegression(ListOf(points));
            EXPECT_LE(UlpsOf(r.Slope, exact.Slope), 2) << n << " points";
            EXPECT_LE(UlpsOf(r.Intercept, exact.Intercept), 2) << n << " points";
            // The centred pass keeps r some eighteen digits right; the caption shows five.
            EXPECT_LE(UlpsOfOne(r.Correlation, exact.Correlation), 32) << n << " points";
        }
    }
}

TEST(CalcRegression, SetsNearTheEndsOfTheRangeHaveTheirExactLine) {
    struct Case {
        Points points;
        long double slope, intercept;
    };
    const Case cases[] = {
        // D is 1, far below what 80-bit sums of squares near 2^63 can tell from 0.
        {{{INT_MAX, 0}, {INT_MAX - 1, 1}}, -1, INT_MAX},
        {{{INT_MIN, 5}, {INT_MIN + 1, 7}, {INT_MIN + 2, 9}}, 2, 2.0L * 2147483648.0L + 5},
        {{{1500000000, 10}, {1500000001, 11}, {1500000002, 12}, {1500000003, 13}}, 1, -1499999990},
    };
    for (const Case& c : cases) {
        const Regression r = CalcRegression(ListOf(c.points));
        EXPECT_EQ(r.Slope, c.slope);
        EXPECT_EQ(r.Intercept, c.intercept);
        EXPECT_LE(UlpsOfOne(r.Correlation, c.slope < 0 ? -1 : 1), 32);
    }
}
