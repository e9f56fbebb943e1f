#include "core/real_decimal.h"

#include <bit>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

using boost::multiprecision::cpp_int;
using Unsigned128 = unsigned __int128;

constexpr int kMaxCount = 40;
constexpr int kMaxBinaryExponent = 20000;

// Where the part of a scaled magnitude below its whole part q lies against one half.
enum class Rest { BelowHalf, Half, AboveHalf };

// floor(magnitude * 10^scale) in an integer type, and its rest.
template <class Int>
struct Scaled {
    Int q;
    Rest rest;
};

// In exact big integers, for any magnitude and scale: m * 2^e * 10^scale as a quotient of
// m * 2^a * 5^b by 2^c * 5^d.
std::optional<Scaled<cpp_int>> ScaleExactly(const ExtendedParts& parts, int scale) {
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
    Scaled<cpp_int> s;
    cpp_int r;
    divide_qr(numerator, denominator, s.q, r);
    r <<= 1;
    s.rest = r < denominator ? Rest::BelowHalf : r == denominator ? Rest::Half : Rest::AboveHalf;
    return s;
}

int LeadingZeros(Unsigned128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// The same in 128 bits, which hold m * 5^scale up to scale 27: enough for the magnitudes a
// caption or a regression's JSON shows (from about 1E-7 up), where the big integers' heap
// work would cost more than the rest of the text. Nothing where 128 bits fall short.
std::optional<Scaled<Unsigned128>> ScaleIn128Bits(const ExtendedParts& parts, int scale) {
    constexpr int kMaxScale = 27;  // 5^27 < 2^63
    if (scale < 0 || scale > kMaxScale) return std::nullopt;
    std::uint64_t fives = 1;
    for (int i = 0; i < scale; ++i) fives *= 5;
    const Unsigned128 n = Unsigned128{parts.Significand} * fives;
    const int shift = parts.Exponent + scale;
    if (shift >= 0) {
        if (shift > LeadingZeros(n)) return std::nullopt;
        return Scaled<Unsigned128>{n << shift, Rest::BelowHalf};
    }
    const int dropped = -shift;
    if (dropped >= 128) return std::nullopt;
    const Unsigned128 r = n & ((Unsigned128{1} << dropped) - 1);
    const Unsigned128 half = Unsigned128{1} << (dropped - 1);
    return Scaled<Unsigned128>{n >> dropped, r < half    ? Rest::BelowHalf
                                             : r == half ? Rest::Half
                                                         : Rest::AboveHalf};
}

bool IsOdd(const cpp_int& q) {
    return bit_test(q, 0);
}

bool IsOdd(Unsigned128 q) {
    return (q & 1) != 0;
}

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

std::string DigitsOf(Unsigned128 q, int count) {
    // Two 64-bit halves in base 10^19, as 128-bit divisions are slow.
    constexpr std::uint64_t kTenTo19 = 10'000'000'000'000'000'000u;
    auto low = static_cast<std::uint64_t>(q % kTenTo19);
    auto high = static_cast<std::uint64_t>(q / kTenTo19);
    std::string digits(count, '0');
    for (int i = count - 1; i >= 0; --i) {
        std::uint64_t& part = count - 1 - i < 19 ? low : high;
        digits[i] = static_cast<char>('0' + part % 10);
        part /= 10;
    }
    return digits;
}

// The magnitude m * 2^e rounded to `count` digits, with each q in Int; nothing where the
// scaling cannot be done in Int. exponent10 starts from an estimate (log10(2) ~ 78913/2^18
// of the binary exponent) that is off by at most one: q = floor(magnitude * 10^scale), with
// scale = count - 1 - exponent10, has exactly `count` digits only at the right exponent, and
// tells which way to go otherwise.
template <class Int, class Scale>
std::optional<ScientificDigits> RoundToDigits(const ExtendedParts& parts, int count, Scale scaled) {
    Int lowest = 1;
    for (int i = 1; i < count; ++i) lowest *= 10;
    const Int beyond = lowest * 10;
    const int log2 = 63 - std::countl_zero(parts.Significand) + parts.Exponent;
    int exponent10 = (log2 * 78913) >> 18;
    for (;;) {
        const std::optional<Scaled<Int>> s = scaled(parts, count - 1 - exponent10);
        if (!s) return std::nullopt;
        if (s->q >= beyond) {
            ++exponent10;
            continue;
        }
        if (s->q < lowest) {
            --exponent10;
            continue;
        }
        // To nearest, ties to even; a carry out of the first digit makes it 10^count.
        Int q = s->q;
        if (s->rest == Rest::AboveHalf || (s->rest == Rest::Half && IsOdd(q))) ++q;
        if (q == beyond) {
            q = lowest;
            ++exponent10;
        }
        return ScientificDigits{DigitsOf(q, count), exponent10};
    }
}

}  // namespace

ScientificDigits ExactDecimal(const ExtendedParts& parts, int count) {
    if (count < 1 || count > kMaxCount) {
        throw std::invalid_argument("ExactDecimal: count outside 1 to 40");
    }
    if (std::abs(parts.Exponent) > kMaxBinaryExponent) {
        throw std::invalid_argument("ExactDecimal: binary exponent beyond the extended range");
    }
    if (parts.Significand == 0) return {std::string(count, '0'), 0};

    // q is compared with 10^count, which 128 bits hold up to 10^38.
    if (count <= 38) {
        if (auto d = RoundToDigits<Unsigned128>(parts, count, ScaleIn128Bits)) return *d;
    }
    return *RoundToDigits<cpp_int>(parts, count, ScaleExactly);
}
