#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/format_general.h"
#include "core/result_caption.h"

namespace {

struct Case {
    Real value;
    const char* text;
};

}  // namespace

TEST(FormatGeneral5, WritesFiveSignificantDigitsInFixedOrScientificNotation) {
    const Case cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L, "1"},
        {-1.0L, "-1"},
        {0.5L, "0.5"},
        {12.5L, "12.5"},
        {0.98198050606196571L, "0.98198"},
        {0.96428571428571429L, "0.96429"},  // the sixth digit 5 rounds up
        {-0.87654321L, "-0.87654"},
        {0.7683279488L, "0.76833"},
        {0.00012345L, "0.00012345"},  // E = -3, the last fixed exponent
        {0.000012345L, "1.2345E-5"},  // below 0.0001
        {-0.000012345L, "-1.2345E-5"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {0.9999951L, "1"},  // carry through every digit
        {0.99999499L, "0.99999"},
        {-0.999996L, "-1"},
        {12345.0L, "12345"},  // E = 5, the last fixed exponent
        {99999.5L, "1E5"},    // the carry moves it to scientific
        {123456.0L, "1.2346E5"},
        {1234567.0L, "1.2346E6"},
        {1200000.0L, "1.2E6"},
        {100.0L, "100"},
        {1.0E-20L, "1E-20"},
        {6.02214076E23L, "6.0221E23"},
        {1.0E300L, "1E300"},
        {1.18973149535723176502e+4932L, "1.1897E4932"},  // the largest extended value
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGeneral5(c.value, "."), c.text) << static_cast<double>(c.value);
    }
}

TEST(FormatGeneral5, RoundsFromEighteenDigitsThenHalfUp) {
    // Stored as 0.1234549999999999998981...: its 18 digits are 0.123455000000000000, whose
    // sixth digit 5 rounds up, although the value itself lies below the halfway point.
    EXPECT_EQ(FormatGeneral5(0.1234549999999999999L, "."), "0.12346");
    // 0.99999499999999999998688... likewise becomes 0.999995000000000000, and then 1.
    EXPECT_EQ(FormatGeneral5(0.999995L, "."), "1");
    // Further from the halfway point the eighteenth digit carries nothing.
    EXPECT_EQ(FormatGeneral5(0.12345499999999L, "."), "0.12345");
    EXPECT_EQ(FormatGeneral5(0.99999499999999L, "."), "0.99999");
}

TEST(FormatGeneral5, UsesTheDecimalSeparatorItIsGiven) {
    EXPECT_EQ(FormatGeneral5(0.5L, ","), "0,5");
    EXPECT_EQ(FormatGeneral5(-0.87654321L, ","), "-0,87654");
    EXPECT_EQ(FormatGeneral5(0.000012345L, ","), "1,2345E-5");
    EXPECT_EQ(FormatGeneral5(12.5L, "٫"), "12٫5");
    EXPECT_EQ(FormatGeneral5(1.0L, ","), "1");
}

TEST(FormatGeneral5, NamesValuesThatAreNotNumbers) {
    EXPECT_EQ(FormatGeneral5(std::numeric_limits<long double>::infinity(), "."), "INF");
    EXPECT_EQ(FormatGeneral5(-std::numeric_limits<long double>::infinity(), "."), "-INF");
    EXPECT_EQ(FormatGeneral5(std::numeric_limits<long double>::quiet_NaN(), "."), "NAN");
}

TEST(ResultCaption, WritesRAndItsSquareAfterTheirLabels) {
    EXPECT_EQ(ResultCaption(-0.87654321L, "."), "相関係数 = -0.87654    決定係数 = 0.76833");
    EXPECT_EQ(ResultCaption(1.0L, "."), "相関係数 = 1    決定係数 = 1");
    EXPECT_EQ(ResultCaption(0.0L, ","), "相関係数 = 0    決定係数 = 0");
    EXPECT_EQ(ResultCaption(0.5L, ","), "相関係数 = 0,5    決定係数 = 0,25");
}
