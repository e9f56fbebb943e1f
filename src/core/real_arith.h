#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>

#include "core/errors.h"

// The 80-bit extended arithmetic of the system, through one type, Real: a 64-bit
// significand, binary exponents from -16382 to 16383, every operation rounded to nearest,
// ties to even. Where long double is that format (x86-64 Linux, MinGW) Real is long double
// itself and its operations are the hardware's (extended_hardware.h); elsewhere (ARM,
// WebAssembly), or where TRELMO_SOFTWARE_REAL is defined, Real is SoftwareExtended
// (extended_software.h), which gives the same bits for everything the core computes. Both
// offer the same operations under the same names: + - * /, the comparisons, conversions
// from integers (exact up to 64 bits, rounded to nearest from __int128), Abs, Sqrt,
// Round (to nearest, ties to even), Trunc (toward zero), IsNaN, IsInf and PartsOf.
//
// An operation of the core that would produce a NaN or an infinity raises the matching
// RealError instead (Divide below), so none is ever drawn or written.

#if LDBL_MANT_DIG == 64 && LDBL_MIN_EXP == -16381 && LDBL_MAX_EXP == 16384 && \
    !defined(TRELMO_SOFTWARE_REAL)
#include "core/extended_hardware.h"
using Real = long double;
#else
#include "core/extended_software.h"
using Real = SoftwareExtended;
#endif

// a / b, raising the error the hardware would signal for a zero divisor.
inline Real Divide(Real a, Real b) {
    if (b == 0) {
        throw RealError(a == 0 || IsNaN(a) ? RealErrorKind::InvalidOperation
                                           : RealErrorKind::ZeroDivide);
    }
    const Real q = a / b;
    if (IsNaN(q)) throw RealError(RealErrorKind::InvalidOperation);
    if (IsInf(q)) throw RealError(RealErrorKind::Overflow);
    return q;
}

// The integral value v (already rounded or truncated) as a 32-bit integer; values beyond
// the range are clamped, which is where a point far outside the plot ends up anyway. A NaN
// raises RealError(InvalidOperation).
inline std::int32_t ClampToInt32(Real v) {
    if (IsNaN(v)) throw RealError(RealErrorKind::InvalidOperation);
    if (v <= Real(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (v >= Real(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}
