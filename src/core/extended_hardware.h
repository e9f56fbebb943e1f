#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/extended_parts.h"

// The operations of the x87 80-bit extended type, which long double is on x86-64 Linux and
// MinGW: where the system's Real is this type, these are the hardware's own instructions,
// inline and unwrapped. Every result is rounded to nearest, ties to even: programs start
// there with the x87 unit at its full 64-bit precision. extended_software.h has the same set
// for the software type.

static_assert(LDBL_MANT_DIG == 64 && LDBL_MIN_EXP == -16381 && LDBL_MAX_EXP == 16384,
              "long double is not the x87 80-bit extended type here");

inline bool IsNaN(long double v) {
    return std::isnan(v);
}

inline bool IsInf(long double v) {
    return std::isinf(v);
}

inline long double Abs(long double v) {
    return std::fabs(v);
}

// The correctly rounded square root; NaN below zero, -0 for -0.
inline long double Sqrt(long double v) {
    return std::sqrt(v);
}

// Round to nearest, ties to even. rintl rounds exactly like nearbyintl in the default mode
// but skips saving and restoring the floating-point environment, which the conversions of
// a thousand points would otherwise pay for on every call.
inline long double Round(long double v) {
    return std::rintl(v);
}

// Toward zero.
inline long double Trunc(long double v) {
    return std::truncl(v);
}

// The parts of v, subnormal values included (frexp normalises them). An infinity raises
// RealError(Overflow) and a NaN RealError(InvalidOperation): they have no parts.
inline ExtendedParts PartsOf(long double v) {
    if (std::isnan(v)) throw RealError(RealErrorKind::InvalidOperation);
    if (std::isinf(v)) throw RealError(RealErrorKind::Overflow);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(v), &exponent);  // 0, or [0.5, 1)
    return {std::signbit(v), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}
