// The exact decimal digits against the C++ library's own conversion of the same x87 value,
// which rounds from the exact binary value too: over the whole range, subnormal values
// included, and where ties and carries decide a digit.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/real_decimal.h"

namespace {

// The parts of an x87 value, taken apart here rather than by the core under test.
ExtendedParts PartsOfX87(long double v) {
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    return {std::signbit(v), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

// What std::to_chars writes for |v| in scientific notation with `count` digits.
ScientificDigits ByToChars(long double v, int count) {
    char buffer[128];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                   std::chars_format::scientific, count - 1)
                         .ptr;
    const std::string text(buffer, end);  // d.ddde[+-]x
    const std::size_t e = text.find('e');
    ScientificDigits d;
    d.Digits = text.substr(0, 1) + (count > 1 ? text.substr(2, e - 2) : "");
    d.Exponent = std::stoi(text.substr(e + 1));
    return d;
}

void ExpectDigitsOfToChars(long double v, int count) {
    const ScientificDigits expected = ByToChars(v, count);
    const ScientificDigits digits = ExactDecimal(PartsOfX87(v), count);
    EXPECT_EQ(digits.Digits, expected.Digits) << std::hexfloat << v << ", " << count << " digits";
    EXPECT_EQ(digits.Exponent, expected.Exponent)
        << std::hexfloat << v << ", " << count << " digits";
}

}  // namespace

TEST(ExactDecimal, MatchesStdToCharsAcrossTheWholeRange) {
    std::mt19937_64 random(11);
    std::vector<long double> values = {LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, LDBL_MIN - LDBL_TRUE_MIN,
                                       1.0L,     0.1L,     1e-4L,         1e21L};
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t m = random() | (std::uint64_t{1} << 63);
        if (i % 3 == 0) m &= ~((std::uint64_t{1} << random() % 64) - 1);
        const int e = std::uniform_int_distribution<int>(-16382, 16383)(random);
        values.push_back(std::ldexp(static_cast<long double>(m), e - 63));
    }
    // Subnormal values: fewer significant bits, down to the last one.
    for (int i = 0; i < 2000; ++i) {
        const long double v =
            std::ldexp(static_cast<long double>(random() >> random() % 64), -16445);
        if (v != 0) values.push_back(v);
    }
    for (const long double v : values) {
        for (const int count : {1, 5, 18, 21, 40}) ExpectDigitsOfToChars(v, count);
    }
}

TEST(ExactDecimal, RoundsTiesToEvenAndCarriesIntoANewDigit) {
    std::vector<long double> values = {
        0.125L,  // 0.12 | 5: a tie at two digits, to the even 0.12
        0.375L,  // 0.38 at two digits
        2.5L,
        9.5L,                    // 2 and 10 at one digit
        1234567890123456785.0L,  // a tie at eighteen digits
        1234567890123456775.0L,
        99999.5L,
        9.99995L,
        0.999995L,
        0.9999999999999999999L,
        std::nextafter(99999.5L, 0.0L),
        std::nextafter(99999.5L, 1e6L),
    };
    // Short binary fractions end in 5, so at one digit fewer than they have they are ties.
    std::mt19937_64 random(12);
    for (int i = 0; i < 5000; ++i) {
        const auto n = static_cast<std::int64_t>(random() >> (random() % 60 + 4));
        const int e = std::uniform_int_distribution<int>(-40, 20)(random);
        if (n != 0) values.push_back(std::ldexp(static_cast<long double>(n), e));
    }
    for (const long double v : values) {
        for (int count = 1; count <= 25; ++count) ExpectDigitsOfToChars(v, count);
    }
}

TEST(ExactDecimal, ZeroIsAllZerosAndBadCountsAreRefused) {
    const ScientificDigits zero = ExactDecimal(ExtendedParts{}, 5);
    EXPECT_EQ(zero.Digits, "00000");
    EXPECT_EQ(zero.Exponent, 0);
    EXPECT_THROW(ExactDecimal(PartsOfX87(1.0L), 0), std::invalid_argument);
    EXPECT_THROW(ExactDecimal(PartsOfX87(1.0L), 41), std::invalid_argument);
    EXPECT_THROW(ExactDecimal(ExtendedParts{false, 1, 1 << 20}, 5), std::invalid_argument);
    EXPECT_THROW(ExactDecimal(ExtendedParts{false, 1, -(1 << 20)}, 5), std::invalid_argument);
}
