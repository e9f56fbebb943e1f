#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/errors.h"

// The 80-bit extended arithmetic of the system. An operation that would produce a NaN
// or an infinity raises the matching RealError instead.

static_assert(std::numeric_limits<long double>::digits == 64,
              "the arithmetic needs the 80-bit extended type");

// a / b, raising the error the hardware would signal for a zero divisor.
inline long double Divide(long double a, long double b) {
    if (b == 0.0L) {
        throw RealError(a == 0.0L || std::isnan(a) ? RealErrorKind::InvalidOperation
                                                   : RealErrorKind::ZeroDivide);
    }
    const long double q = a / b;
    if (std::isnan(q)) throw RealError(RealErrorKind::InvalidOperation);
    if (std::isinf(q)) throw RealError(RealErrorKind::Overflow);
    return q;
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

// The integral value v (already rounded or truncated) as a 32-bit integer; values beyond
// the range are clamped, which is where a point far outside the plot ends up anyway.
inline std::int32_t ClampToInt32(long double v) {
    if (std::isnan(v)) throw RealError(RealErrorKind::InvalidOperation);
    if (v <= static_cast<long double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (v >= static_cast<long double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}
