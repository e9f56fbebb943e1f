// The software extended type against the x87 hardware, bit for bit, on every operation the
// core uses: many random operands of every shape, and the edges where rounding, signs and
// ranges are decided.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/extended_hardware.h"
#include "core/extended_software.h"
#include "support/same_bits.h"

namespace {

using Soft = SoftwareExtended;

// The top bit of a 64-bit significand, which the x87 format stores explicitly and which is set in
// every normal value.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Whether the software value holds the hardware's bits, the sign of a zero included. Any
// NaN matches any NaN: nothing depends on which NaN an invalid operation gives.
::testing::AssertionResult Same(long double hardware, const Soft& software) {
    if (std::isnan(hardware) && IsNaN(software)) return ::testing::AssertionSuccess();
    // The comparison takes place in the hardware's format, so it relies on the conversion back
    // being exact. The first test also compares the parts directly, without that conversion.
    const auto converted = static_cast<long double>(software);
    if (SameBits(hardware, converted)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hexfloat << "hardware " << hardware << ", software " << converted;
}

// Whether the hardware result lies where the two forms may differ: below the smallest
// normal magnitude, or rounded up to it from below (extended_software.h).
bool AtOrBelowTheSmallestNormal(long double hardware) {
    // A hardware zero is left out, so it still has to be matched exactly, sign included.
    return hardware != 0 && std::fabs(hardware) <= LDBL_MIN;
}

// Normal values of every shape: random significands, and significands whose low bits are
// all zeros, all ones or nearly empty (where ties and carries happen), powers of two; both
// signs; binary exponents drawn from a given range.
class Operands {
  public:
    // A fixed seed makes a failing operand come up again on the next run.
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // With the top bit of m set, the result's magnitude lies from 2^e up to but not including
    // 2^(e+1); m = kTop gives exactly 2^e. The exponents must stay within -16382 to 16383, or the
    // value is no longer normal and may lose bits or overflow.
    long double Next(int lowestExponent, int highestExponent) {
        std::uint64_t m = random_() | kTop;
        switch (random_() % 5) {
            case 0:
                // Clears between 0 and 63 low bits; with 63 only the top bit is left.
                m &= ~((std::uint64_t{1} << random_() % 64) - 1);
                break;
            case 1:
                // Sets between 0 and 63 low bits; with 63 the significand is all ones, so any
                // rounding up carries into the next binade.
                m |= (std::uint64_t{1} << random_() % 64) - 1;
                break;
            case 2:
                m = kTop;
                break;
            case 3:
                // Only the low eight bits vary, which gives values barely above a power of two.
                m = kTop | (random_() & 0xFF);
                break;
            default:
                break;
        }
        const int e = std::uniform_int_distribution<int>(lowestExponent, highestExponent)(random_);
        // m converts exactly, since long double holds 64 significant bits here. Taking 63 off the
        // exponent makes the top bit of m weigh 2^e.
        const long double v = std::ldexp(static_cast<long double>(m), e - 63);
        return random_() % 2 != 0 ? -v : v;
    }

    // The same engine that Next draws from, so each extra draw changes the operands that follow.
    std::mt19937_64& Random() { return random_; }

  private:
    std::mt19937_64 random_;
};

// The binary exponent of a nonzero finite value.
int BinaryExponent(long double v) {
    // Zero, infinity and NaN have no such exponent: ilogb returns special numbers for them.
    return std::ilogb(v);
}

}  // namespace

TEST(SoftwareExtended, ConvertsFromAndToTheHardwareTypeExactly) {
    Operands operands(1);
    std::vector<long double> values = {
        0.0L,      -0.0L,    1.0L,      -1.0L,        LDBL_MAX,
        -LDBL_MAX, LDBL_MIN, -LDBL_MIN, LDBL_EPSILON, std::nextafter(1.0L, 2.0L)};
    // These bounds are the whole range of normal exponents.
    for (int i = 0; i < 20000; ++i) values.push_back(operands.Next(-16382, 16383));
    for (const long double v : values) {
        const Soft s(v);
        EXPECT_TRUE(Same(v, s));
        // Comparing sign, significand and exponent separately catches a mistake that the
        // conversions in and out would cancel between them.
        const ExtendedParts hardware = PartsOf(v);
        const ExtendedParts software = PartsOf(s);
        EXPECT_EQ(software.Negative, hardware.Negative) << std::hexfloat << v;
        EXPECT_EQ(software.Significand, hardware.Significand) << std::hexfloat << v;
        EXPECT_EQ(software.Exponent, hardware.Exponent) << std::hexfloat << v;
    }
    // Infinities have no parts, so only the round trip is checked for them.
    EXPECT_TRUE(Same(std::numeric_limits<long double>::infinity(),
                     Soft(std::numeric_limits<long double>::infinity())));
    EXPECT_TRUE(Same(-std::numeric_limits<long double>::infinity(),
                     Soft(-std::numeric_limits<long double>::infinity())));
    EXPECT_TRUE(IsNaN(Soft(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(SoftwareExtended, ArithmeticGivesTheHardwaresBits) {
    struct Range {
        const char* what;
        int lowest, highest;        // of a's binary exponent
        int gapLowest, gapHighest;  // b's exponent lies this far below a's
    };
    // The last bit of a weighs 2^-63 of its leading bit. When b lies 64 binades lower it is worth
    // at least half of that last bit, which is where a sum's rounding is decided; the gaps from 62
    // to 67 surround this place on both sides.
    const Range ranges[] = {
        {"mixed magnitudes", -200, 200, -150, 150},
        // Where one operand falls just beyond or within the other's last bit.
        {"gaps of 62 to 67 binades", -100, 100, 62, 67},
        {"gaps of 62 to 67 binades, the other way", -100, 100, -67, -62},
        {"near the largest values", 16300, 16383, -5, 80},
        {"near the smallest normal values", -16382, -16300, -5, 5},
        {"anywhere", -16382, 16383, -40000, 40000},
    };
    Operands operands(2);
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.what);
        for (int i = 0; i < 100000; ++i) {
            const long double a = operands.Next(range.lowest, range.highest);
            const int gap = std::uniform_int_distribution<int>(range.gapLowest,
                                                               range.gapHighest)(operands.Random());
            // Keeps b normal however large the gap: an a of exponent 0 with a gap of 20000 would
            // need -20000 and gets -16382 instead.
            const int eb = std::clamp(BinaryExponent(a) - gap, -16382, 16383);
            // Equal bounds fix the exponent, while the significand and the sign stay random.
            const long double b = operands.Next(eb, eb);
            const Soft sa(a), sb(b);
            const struct {
                const char* op;
                long double hardware;
                Soft software;
            } results[] = {
                {"+", a + b, sa + sb},
                {"-", a - b, sa - sb},
                {"*", a * b, sa * sb},
                {"/", a / b, sa / sb},
            };
            for (const auto& r : results) {
                if (AtOrBelowTheSmallestNormal(r.hardware)) {
                    // Where the hardware has a subnormal, a software zero is accepted, and so are
                    // the exact bits. The comparison with 0 ignores the zero's sign, which the
                    // test for values below the smallest normal one checks.
                    EXPECT_TRUE(r.software == 0 || Same(r.hardware, r.software));
                    continue;
                }
                EXPECT_TRUE(Same(r.hardware, r.software))
                    << std::hexfloat << a << " " << r.op << " " << b;
            }
        }
    }
}

TEST(SoftwareExtended, EdgesOfTheRangeAndOfZeroGiveTheHardwaresBits) {
    const long double inf = std::numeric_limits<long double>::infinity();
    // The weight of the last bit of LDBL_MAX, 2^16320. The significand of LDBL_MAX is all ones and
    // so odd: adding half this weight is a tie that goes to the even neighbour, which is infinity,
    // while a quarter of it leaves LDBL_MAX unchanged.
    const long double maxUlp = std::ldexp(1.0L, 16383 - 63);
    const struct {
        const char* what;
        long double a, b;
    } cases[] = {
        {"overflow", LDBL_MAX, LDBL_MAX},
        {"the largest value and half its ulp: a tie that rounds up, beyond the range", LDBL_MAX,
         maxUlp / 2},
        {"the largest value and less than half its ulp", LDBL_MAX, maxUlp / 4},
        {"negative overflow", -LDBL_MAX, -LDBL_MAX},
        {"equal values cancel to +0", 1.5L, 1.5L},
        {"zeros", 0.0L, -0.0L},
        {"negative zeros", -0.0L, -0.0L},
        {"zero and a value", -0.0L, 3.0L},
        {"infinity and a value", inf, 2.0L},
        {"infinities", inf, -inf},
        {"zero and infinity", 0.0L, inf},
        {"the smallest normal value and one", LDBL_MIN, 1.0L},
        {"the smallest and the largest", LDBL_MIN, LDBL_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Soft a(c.a), b(c.b);
        // No result here is nonzero and below the smallest normal value, so every one must match
        // without allowance. Subtraction and division run both ways round because their operands
        // do not commute; 0 / -0 and inf - inf style cases match as NaNs.
        EXPECT_TRUE(Same(c.a + c.b, a + b));
        EXPECT_TRUE(Same(c.a - c.b, a - b));
        EXPECT_TRUE(Same(c.b - c.a, b - a));
        EXPECT_TRUE(Same(c.a * c.b, a * b));
        EXPECT_TRUE(Same(c.a / c.b, a / b));
        EXPECT_TRUE(Same(c.b / c.a, b / a));
        EXPECT_TRUE(Same(-c.a, -a));
    }
}

TEST(SoftwareExtended, BelowTheSmallestNormalValueItHasZeros) {
    // What the core never meets, pinned so that a change of Boost shows: the hardware's
    // subnormal results are zeros of the same sign here.
    EXPECT_TRUE(Same(0.0L, Soft(LDBL_MIN) / 4));
    EXPECT_TRUE(Same(-0.0L, Soft(-LDBL_MIN) / 4));
    // A subnormal that is converted in becomes zero too, not only one that an operation produces.
    EXPECT_TRUE(Same(0.0L, Soft(LDBL_MIN / 4)));
    EXPECT_TRUE(Same(-0.0L, Soft(-LDBL_TRUE_MIN)));
}

TEST(SoftwareExtended, SquareRootsAreTheHardwares) {
    Operands operands(3);
    std::vector<long double> values = {
        0.0L,     -0.0L, 1.0L,
        2.0L,     4.0L,  LDBL_MAX,
        LDBL_MIN, -1.0L, std::numeric_limits<long double>::infinity()};
    // Taken as magnitudes, because a negative operand would only give NaN. The fixed values
    // include -1 for that, and -0, whose root is -0.
    for (int i = 0; i < 100000; ++i) values.push_back(std::fabs(operands.Next(-16382, 16383)));
    // Squares of 32-bit integers and their neighbours: exact roots and the closest misses.
    for (int i = 0; i < 20000; ++i) {
        const auto root = static_cast<std::uint32_t>(operands.Random()());
        // The product of two 32-bit numbers fits in 64 bits, at most 18446744065119617025, so the
        // square is exact in long double. Its root is the integer itself, and the neighbours on
        // either side test the rounding right beside an exact root.
        const long double square = static_cast<long double>(std::uint64_t{root} * root);
        values.insert(values.end(),
                      {square, std::nextafter(square, 0.0L), std::nextafter(square, LDBL_MAX)});
    }
    for (const long double v : values) {
        EXPECT_TRUE(Same(Sqrt(v), Sqrt(Soft(v)))) << std::hexfloat << v;
    }
}

// Each operator is compared by itself, since with a NaN none follows from another: a < b and a >=
// b are both false, and only != is true.
TEST(SoftwareExtended, ComparesAsTheHardwareDoes) {
    Operands operands(4);
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    std::vector<std::pair<long double, long double>> pairs = {
        {0.0L, -0.0L},   {nan, 1.0L}, {1.0L, nan},      {nan, nan},
        {inf, LDBL_MAX}, {-inf, inf}, {LDBL_MIN, 0.0L}, {1.0L, std::nextafter(1.0L, 2.0L)}};
    for (int i = 0; i < 50000; ++i) {
        const long double a = operands.Next(-70, 70);
        // Equal values, neighbours and values far apart.
        pairs.emplace_back(a, a);
        // The neighbour toward zero is the smaller one for a positive a and the larger one for a
        // negative a, so both orders occur.
        pairs.emplace_back(a, std::nextafter(a, 0.0L));
        pairs.emplace_back(a, operands.Next(-70, 70));
    }
    for (const auto& [a, b] : pairs) {
        const Soft sa(a), sb(b);
        SCOPED_TRACE(::testing::Message() << std::hexfloat << a << " and " << b);
        EXPECT_EQ(sa == sb, a == b);
        EXPECT_EQ(sa != sb, a != b);
        EXPECT_EQ(sa < sb, a < b);
        EXPECT_EQ(sa <= sb, a <= b);
        EXPECT_EQ(sa > sb, a > b);
        EXPECT_EQ(sa >= sb, a >= b);
    }
}

TEST(SoftwareExtended, ConvertsIntegersAsTheHardwareDoes) {
    std::mt19937_64 random(5);
    const __int128 one = 1;
    std::vector<__int128> values = {
        0,
        1,
        -1,
        INT64_MAX,
        INT64_MIN,
        one << 64,
        (one << 64) + 1,
        (one << 64) - 1,
        -(one << 64) - 1,
        static_cast<__int128>(~static_cast<unsigned __int128>(0) >> 1),
        -static_cast<__int128>(~static_cast<unsigned __int128>(0) >> 1) - 1};
    // Ties between two 64-bit significands, odd and even, and the integers either side.
    for (int dropped = 1; dropped <= 63; ++dropped) {
        // The kept significands end in an even or an odd bit, so a tie goes down for kTop and kTop
        // + 2 and up for the others. From all ones, rounding up carries into a new top bit.
        for (const std::uint64_t kept : {kTop, kTop + 1, ~std::uint64_t{0}, kTop + 2}) {
            // Appends a one followed by zeros, exactly half of the last kept bit. With 63 dropped
            // bits the number has 127 bits, the most that fit below the sign. With one dropped
            // bit, tie - 1 and tie + 1 are exact.
            const __int128 tie = (static_cast<__int128>(kept) << dropped) | (one << (dropped - 1));
            values.insert(values.end(), {tie, tie - 1, tie + 1, -tie, -tie + 1});
        }
    }
    // Every bit length, with random bits below the top one.
    for (int i = 0; i < 100000; ++i) {
        // From 1 to 127 bits, which leaves the sign bit free. With 1 bit the mask is empty and v
        // is 1.
        const int bits = 1 + static_cast<int>(random() % 127);
        const auto low = (static_cast<unsigned __int128>(random()) << 64) | random();
        const auto mask = (static_cast<unsigned __int128>(1) << (bits - 1)) - 1;
        const auto v =
            static_cast<__int128>((static_cast<unsigned __int128>(1) << (bits - 1)) | (low & mask));
        values.push_back(random() % 2 != 0 ? -v : v);
    }
    for (const __int128 v : values) {
        // Shown as long double because streams have no output for __int128, so neighbouring values
        // can look alike in a message.
        SCOPED_TRACE(::testing::Message() << static_cast<long double>(v));
        EXPECT_TRUE(Same(static_cast<long double>(v), Soft(v)));
        // Values that fit also go through the conversion from 64-bit integers, which is exact
        // because the significand has 64 bits.
        if (v >= INT64_MIN && v <= INT64_MAX) {
            const auto narrow = static_cast<std::int64_t>(v);
            EXPECT_TRUE(Same(static_cast<long double>(narrow), Soft(narrow)));
        }
    }
}

TEST(SoftwareExtended, RoundsHalvesToEvenTruncatesTowardZeroAndConvertsTo32Bits) {
    const long double inf = std::numeric_limits<long double>::infinity();
    std::vector<long double> values = {0.0L,
                                       -0.0L,
                                       0.5L,
                                       -0.5L,
                                       0.4L,
                                       -0.4L,
                                       1.5L,
                                       -1.5L,
                                       2.5L,
                                       -2.5L,
                                       179.5L,
                                       188.5L,
                                       std::nextafter(0.5L, 0.0L),
                                       std::nextafter(0.5L, 1.0L),
                                       std::nextafter(2.5L, 0.0L),
                                       0x1p62L + 0.5L,
                                       0x1p62L + 1.5L,
                                       0x1p63L - 0.5L,
                                       -(0x1p63L - 0.5L),
                                       0x1p63L,
                                       0x1p64L,
                                       LDBL_MAX,
                                       LDBL_MIN,
                                       1e-300L,
                                       2147483647.5L,
                                       -2147483648.5L,
                                       inf,
                                       -inf};
    Operands operands(6);
    // From an eighth up past 2^63, where every value is already whole and must come back
    // unchanged.
    for (int i = 0; i < 100000; ++i) values.push_back(operands.Next(-3, 66));
    // Halves of every size, where the tie decides.
    for (int i = 0; i < 20000; ++i) {
        // Shifting by at least one leaves a number below 2^63, so it converts to the signed type
        // and adding 0.5 is still exact. A whole of 2 gives 2.5, which rounds to 2, and a whole of
        // 3 gives 3.5, which rounds to 4.
        const auto whole =
            static_cast<std::int64_t>(operands.Random()() >> (operands.Random()() % 63 + 1));
        values.push_back(static_cast<long double>(whole) + 0.5L);
        values.push_back(-static_cast<long double>(whole) - 0.5L);
    }
    for (const long double v : values) {
        SCOPED_TRACE(::testing::Message() << std::hexfloat << v);
        const Soft s(v);
        EXPECT_TRUE(Same(Round(v), Round(s)));
        EXPECT_TRUE(Same(Trunc(v), Trunc(s)));
        EXPECT_TRUE(Same(Abs(v), Abs(s)));
        // The core converts only whole values inside the 32-bit range.
        const long double rounded = Round(v);
        // The range is tested after rounding: 2147483647.5 rounds to 2147483648 and is skipped,
        // while -2147483648.5 rounds to the even -2147483648 and is converted. Truncation never
        // gives the larger magnitude, so it is then in range as well. Infinities are skipped here.
        if (rounded >= INT32_MIN && rounded <= INT32_MAX) {
            EXPECT_EQ(static_cast<std::int32_t>(Round(s)), static_cast<std::int32_t>(rounded));
            EXPECT_EQ(static_cast<std::int32_t>(Trunc(s)), static_cast<std::int32_t>(Trunc(v)));
        }
    }
    EXPECT_TRUE(IsNaN(Round(Soft(std::numeric_limits<long double>::quiet_NaN()))));
    EXPECT_TRUE(IsNaN(Trunc(Soft(std::numeric_limits<long double>::quiet_NaN()))));
}

// Both forms must refuse alike, so that code using either one sees the same error. Converting a
// NaN to an integer raises it too.
TEST(SoftwareExtended, NaNsAndInfinitiesHaveNoParts) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_THROW(PartsOf(Soft(inf)), RealError);
    EXPECT_THROW(PartsOf(Soft(nan)), RealError);
    EXPECT_THROW(PartsOf(inf), RealError);
    EXPECT_THROW(PartsOf(nan), RealError);
    EXPECT_THROW(static_cast<std::int32_t>(Soft(nan)), RealError);
}
