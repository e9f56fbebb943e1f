#include "core/real_decimal.h"

#include <bit>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdlib>
#include <stdexcept>

namespace {

using boost::multiprecision::cpp_int;

constexpr int kMaxCount = 40;
constexpr int kMaxBinaryExponent = 20000;

// The `count` decimal digits of q < 10^count, leading zeros included.
std::string DigitsOf(cpp_int q, int count) {
    std::string digits(count, '0');
    for (int i = count - 1; i >= 0; --i) {
        cpp_int digit;
        divide_qr(q, cpp_int(10), q, digit);
        digits[i] = static_cast<char>('0' + digit.convert_to<int>());
    }
    return digits;
}

}  // namespace

DecimalDigits ExactDecimal(const ExtendedParts& parts, int count) {
    if (count < 1 || count > kMaxCount) {
        throw std::invalid_argument("ExactDecimal: count outside 1 to 40");
    }
    if (std::abs(parts.Exponent) > kMaxBinaryExponent) {
        throw std::invalid_argument("ExactDecimal: binary exponent beyond the extended range");
    }
    if (parts.Significand == 0) return {std::string(count, '0'), 0};

    // The value is m * 2^e; q = m * 2^e * 10^scale, scale = count - 1 - exponent10, has
    // exactly `count` digits when exponent10 is the decimal exponent of the value. The
    // estimate from the binary exponent (log10(2) ~ 78913 / 2^18) is off by at most one,
    // and the exact quotient tells which way.
    const int log2 = 63 - std::countl_zero(parts.Significand) + parts.Exponent;
    int exponent10 = (log2 * 78913) >> 18;
    const cpp_int lowest = pow(cpp_int(10), count - 1);
    const cpp_int beyond = lowest * 10;
    for (;;) {
        const int scale = count - 1 - exponent10;
        cpp_int numerator = parts.Significand;
        cpp_int denominator = 1;
        if (scale >= 0) {
            numerator *= pow(cpp_int(5), scale);
        } else {
            denominator = pow(cpp_int(5), -scale);
        }
        const int shift = parts.Exponent + scale;
        if (shift >= 0) {
            numerator <<= shift;
        } else {
            denominator <<= -shift;
        }
        cpp_int q, r;
        divide_qr(numerator, denominator, q, r);
        if (q >= beyond) {
            ++exponent10;
            continue;
        }
        if (q < lowest) {
            --exponent10;
            continue;
        }
        // To nearest, ties to even; a carry out of the last digit adds one.
        r <<= 1;
        if (r > denominator || (r == denominator && bit_test(q, 0))) ++q;
        if (q == beyond) {
            q = lowest;
            ++exponent10;
        }
        return {DigitsOf(q, count), exponent10};
    }
}
