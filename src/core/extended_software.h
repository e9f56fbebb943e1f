#pragma once

#include <bit>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <ostream>

#include "core/errors.h"
#include "core/extended_parts.h"

// The 80-bit extended type in software, for systems whose long double is another format
// (ARM, WebAssembly): a 64-bit significand with an explicit leading bit, binary exponents
// from -16382 to 16383 (the same smallest normal and largest finite values as the x87
// type), every result rounded to nearest, ties to even. +, -, *, /, Sqrt, Round, Trunc, Abs,
// the comparisons and the conversions from integers give the hardware's very bits wherever
// the hardware's result is a zero, a normal number or an infinity: an overflow gives an
// infinity as there, and 0/0 or Sqrt(-1) a NaN.
//
// The one difference: where the hardware would keep a subnormal value (a magnitude below
// 2^-16382), this type has a zero of the same sign. The core never comes near: its quotients
// are of integers below 2^128, and the terms of its centred sums lie on a grid no finer than
// 2^-210 (a mean that is not 0 is at least 1/1000), so no value it forms lies below 2^-1000
// but 0.
//
// Boost.Multiprecision's cpp_bin_float does the arithmetic. This class adds what Boost lacks
// or gets wrong: the rounding of 128-bit integers, Round with ties to even (Boost's round
// takes halves away from zero), and the subtraction of a magnitude 65 binades below the
// other (see Sum).
class SoftwareExtended {
  public:
    using Number = boost::multiprecision::number<
        boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
                                             std::int16_t, -16382, 16383>,
        boost::multiprecision::et_off>;

    SoftwareExtended() = default;
    // Integers of up to 64 bits convert exactly.
    template <std::integral I>
    requires(sizeof(I) <= sizeof(std::uint64_t)) SoftwareExtended(I v) : value_(v) {}
    // Rounded to nearest, ties to even, as the hardware converts.
    SoftwareExtended(__int128 v);
    // Rounded to nearest, ties to even: exact from the x87 type and narrower ones. A
    // magnitude below 2^-16382 (an x87 subnormal) becomes a zero of the same sign.
    template <std::floating_point F>
    SoftwareExtended(F v) : value_(v) {
        if (abs(value_) < std::numeric_limits<Number>::min()) {
            value_ = std::signbit(v) ? -Number(0) : Number(0);
        }
    }
    explicit SoftwareExtended(const Number& v) : value_(v) {}

    const Number& Value() const { return value_; }

    // Toward zero, as the hardware converts, for a value within the range of I; a NaN raises
    // RealError(InvalidOperation).
    template <std::signed_integral I>
    requires(sizeof(I) <= sizeof(std::int64_t)) explicit operator I() const {
        if (isnan(value_)) throw RealError(RealErrorKind::InvalidOperation);
        return static_cast<I>(value_.template convert_to<std::int64_t>());
    }
    // Exact into the x87 type and wider ones. Into a narrower type the significand is
    // rounded to nearest, ties to even, and then scaled (rounded a second time in that
    // type's subnormal range).
    template <std::floating_point F>
    explicit operator F() const;

    friend SoftwareExtended operator+(const SoftwareExtended& a, const SoftwareExtended& b) {
        return SoftwareExtended(Sum(a.value_, b.value_));
    }
    friend SoftwareExtended operator-(const SoftwareExtended& a, const SoftwareExtended& b) {
        return SoftwareExtended(Sum(a.value_, -b.value_));
    }
    friend SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b) {
        return SoftwareExtended(a.value_ * b.value_);
    }
    friend SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b) {
        return SoftwareExtended(a.value_ / b.value_);
    }
    SoftwareExtended operator-() const { return SoftwareExtended(-value_); }
    SoftwareExtended& operator+=(const SoftwareExtended& b) { return *this = *this + b; }
    SoftwareExtended& operator-=(const SoftwareExtended& b) { return *this = *this - b; }
    SoftwareExtended& operator*=(const SoftwareExtended& b) { return *this = *this * b; }
    SoftwareExtended& operator/=(const SoftwareExtended& b) { return *this = *this / b; }

    // As the hardware compares: a NaN is unordered, -0 equals 0.
    friend bool operator==(const SoftwareExtended& a, const SoftwareExtended& b) {
        return a.value_ == b.value_;
    }
    friend bool operator<(const SoftwareExtended& a, const SoftwareExtended& b) {
        return a.value_ < b.value_;
    }
    friend bool operator<=(const SoftwareExtended& a, const SoftwareExtended& b) {
        return a.value_ <= b.value_;
    }
    friend bool operator>(const SoftwareExtended& a, const SoftwareExtended& b) {
        return a.value_ > b.value_;
    }
    friend bool operator>=(const SoftwareExtended& a, const SoftwareExtended& b) {
        return a.value_ >= b.value_;
    }

    // For messages: 21 significant digits, in Boost's own conversion.
    friend std::ostream& operator<<(std::ostream& os, const SoftwareExtended& v) {
        return os << v.value_.str(21);
    }

  private:
    // a + b. Boost 1.74 subtracts a magnitude that lies exactly 65 binades below the other
    // wrongly: it puts the tie half an ulp below the larger in its place and rounds that to
    // even, where the exact difference lies strictly above the tie and rounds to the larger
    // operand itself. Only below a power of two, where the spacing halves, is Boost's answer
    // the right one.
    static Number Sum(const Number& a, const Number& b) {
        if (isfinite(a) && isfinite(b) && a.sign() * b.sign() < 0) {
            const int gap = ilogb(a) - ilogb(b);
            if (gap == 65 && !IsPowerOfTwo(a)) return a;
            if (gap == -65 && !IsPowerOfTwo(b)) return b;
        }
        return a + b;
    }

    static bool IsPowerOfTwo(const Number& v) {
        int exponent = 0;
        return frexp(abs(v), &exponent) == Number(0.5);
    }

    Number value_ = 0;
};

inline SoftwareExtended::SoftwareExtended(__int128 v) {
    using Unsigned128 = unsigned __int128;
    // The magnitude as unsigned: negating the most negative value would overflow.
    const Unsigned128 magnitude =
        v < 0 ? -static_cast<Unsigned128>(v) : static_cast<Unsigned128>(v);
    // The bits below the top 64, which the significand cannot keep, decide the rounding.
    const auto high = static_cast<std::uint64_t>(magnitude >> 64);
    const int dropped = high == 0 ? 0 : 64 - std::countl_zero(high);
    const auto kept = static_cast<std::uint64_t>(magnitude >> dropped);
    Number rounded(kept);
    if (dropped > 0) {
        const Unsigned128 rest = magnitude & ((Unsigned128{1} << dropped) - 1);
        const Unsigned128 half = Unsigned128{1} << (dropped - 1);
        // At most 2^64, which the significand still holds: the sum is exact.
        if (rest > half || (rest == half && (kept & 1) != 0)) rounded += 1;
    }
    value_ = ldexp(rounded, dropped);
    if (v < 0) value_ = -value_;
}

inline bool IsNaN(const SoftwareExtended& v) {
    return isnan(v.Value());
}

inline bool IsInf(const SoftwareExtended& v) {
    return isinf(v.Value());
}

inline SoftwareExtended Abs(const SoftwareExtended& v) {
    return SoftwareExtended(abs(v.Value()));
}

// The correctly rounded square root; NaN below zero, -0 for -0.
inline SoftwareExtended Sqrt(const SoftwareExtended& v) {
    return SoftwareExtended(sqrt(v.Value()));
}

// Toward zero; a zero keeps the sign of v, as on the hardware.
inline SoftwareExtended Trunc(const SoftwareExtended& v) {
    return SoftwareExtended(trunc(v.Value()));
}

// Round to nearest, ties to even, a zero with the sign of v, as the hardware's rint.
inline SoftwareExtended Round(const SoftwareExtended& v) {
    // From 2^63 up every value is whole; NaNs and infinities stay as they are.
    if (!(Abs(v) < SoftwareExtended(std::uint64_t{1} << 63))) return v;
    const SoftwareExtended whole = Trunc(v);
    const SoftwareExtended fraction = Abs(v - whole);  // exact: v's own low bits
    const SoftwareExtended half = SoftwareExtended(1) / 2;
    const bool odd = Trunc(whole / 2) * 2 != whole;
    if (fraction < half || (fraction == half && !odd)) return whole;
    return whole + (v < 0 ? -1 : 1);
}

// The parts of v. An infinity raises RealError(Overflow) and a NaN
// RealError(InvalidOperation): they have no parts.
inline ExtendedParts PartsOf(const SoftwareExtended& v) {
    if (IsNaN(v)) throw RealError(RealErrorKind::InvalidOperation);
    if (IsInf(v)) throw RealError(RealErrorKind::Overflow);
    int exponent = 0;
    const SoftwareExtended::Number fraction = frexp(abs(v.Value()), &exponent);  // 0 or [0.5, 1)
    return {signbit(v.Value()) != 0, ldexp(fraction, 64).convert_to<std::uint64_t>(),
            exponent - 64};
}

template <std::floating_point F>
SoftwareExtended::operator F() const {
    if (IsNaN(*this)) return std::numeric_limits<F>::quiet_NaN();
    if (IsInf(*this))
        return *this < 0 ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    const ExtendedParts parts = PartsOf(*this);
    // The significand rounds once into F; the scaling by a power of two is exact.
    const F magnitude = std::ldexp(static_cast<F>(parts.Significand), parts.Exponent);
    return parts.Negative ? -magnitude : magnitude;
}
