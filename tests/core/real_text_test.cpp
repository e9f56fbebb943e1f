// The texts of Real against the C++ library's conversion of the same x87 value: the
// caption's five-digit format as it was written with std::to_chars, and the 21-digit text of
// the JSON numbers. Built against either form of Real, so both write these texts.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/format_general.h"
#include "core/round_trip_text.h"

namespace {

// FormatGeneral5 as it was written with std::to_chars: the oracle for the caption's text.
std::string FormatGeneral5ByToChars(long double v, std::string_view decimalSeparator) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                   std::chars_format::scientific, 17)
                         .ptr;
    const std::string_view text(buffer, end - buffer);
    const std::size_t e = text.find('e');
    std::string digits(text.substr(0, 1));
    digits.append(text.substr(2, e - 2));
    int E = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    const bool roundUp = digits[5] >= '5';
    digits.resize(5);
    if (roundUp) {
        int i = 4;
        for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            ++E;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const int count = static_cast<int>(digits.size());
    std::string out = v < 0 ? "-" : "";
    if (E >= -3 && E <= 5) {
        if (E <= 0) {
            out += '0';
            out += decimalSeparator;
            out.append(-E, '0');
            out += digits;
        } else if (count <= E) {
            out += digits;
            out.append(E - count, '0');
        } else {
            out.append(digits, 0, E);
            out += decimalSeparator;
            out.append(digits, E);
        }
    } else {
        out += digits[0];
        if (count > 1) {
            out += decimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        if (E - 1 < 0) out += '-';
        out += std::to_string(std::abs(E - 1));
    }
    return out;
}

std::string GeneralByToChars(long double v) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 21).ptr;
    return std::string(buffer, end);
}

// Values both forms of Real hold: random significands of every shape over the whole normal
// range and, more densely, over the magnitudes a caption shows; the edges of the range;
// and the neighbours of the values where a digit carries or the notation changes.
std::vector<long double> SampleValues() {
    std::vector<long double> values = {0.0L,
                                       -0.0L,
                                       1.0L,
                                       -1.0L,
                                       LDBL_MAX,
                                       -LDBL_MAX,
                                       LDBL_MIN,
                                       -LDBL_MIN,
                                       0.5L,
                                       12.5L,
                                       1e-5L,
                                       1e-4L,
                                       1e20L,
                                       1e21L,
                                       1e22L,
                                       99999.5L,
                                       9.99995L,
                                       0.999995L,
                                       0.99999L,
                                       123456.0L,
                                       0.98198050606196571L,
                                       0.96428571428571429L,
                                       0.1234549999999999999L};
    for (const long double v : std::vector<long double>(values)) {
        long double below = v, above = v;
        for (int step = 0; step < 3; ++step) {
            below = std::nextafter(below, -LDBL_MAX);
            above = std::nextafter(above, LDBL_MAX);
            values.insert(values.end(), {below, above});
        }
    }
    std::mt19937_64 random(13);
    for (int i = 0; i < 40000; ++i) {
        std::uint64_t m = random() | (std::uint64_t{1} << 63);
        if (i % 3 == 0) m &= ~((std::uint64_t{1} << random() % 64) - 1);
        const int e = i % 4 == 0 ? std::uniform_int_distribution<int>(-16382, 16383)(random)
                                 : std::uniform_int_distribution<int>(-70, 70)(random);
        const long double v = std::ldexp(static_cast<long double>(m), e - 63);
        values.push_back(i % 2 == 0 ? v : -v);
    }
    // The neighbours of 0 and of the smallest normal values are subnormal, which only the
    // hardware's type holds.
    if constexpr (!std::is_same_v<Real, long double>) {
        std::erase_if(values, [](long double v) { return v != 0 && std::fabs(v) < LDBL_MIN; });
    }
    return values;
}

}  // namespace

TEST(FormatGeneral5, WritesWhatItsDigitsFromStdToCharsGave) {
    for (const long double v : SampleValues()) {
        EXPECT_EQ(FormatGeneral5(v, "."), FormatGeneral5ByToChars(v, ".")) << std::hexfloat << v;
        EXPECT_EQ(FormatGeneral5(v, ","), FormatGeneral5ByToChars(v, ",")) << std::hexfloat << v;
    }
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FormatGeneral5(inf, "."), FormatGeneral5ByToChars(inf, "."));
    EXPECT_EQ(FormatGeneral5(-inf, "."), FormatGeneral5ByToChars(-inf, "."));
}

TEST(RoundTripText, WritesWhatStdToCharsWrites) {
    std::vector<long double> values = SampleValues();
    const long double inf = std::numeric_limits<long double>::infinity();
    values.insert(values.end(), {inf, -inf, std::numeric_limits<long double>::quiet_NaN()});
    // Subnormal values only where Real is the hardware's type (the software one has none).
    if constexpr (std::is_same_v<Real, long double>) {
        values.insert(values.end(), {LDBL_TRUE_MIN, -LDBL_TRUE_MIN, LDBL_MIN / 3});
    }
    for (const long double v : values) {
        EXPECT_EQ(RoundTripText(v), GeneralByToChars(v)) << std::hexfloat << v;
    }
}
