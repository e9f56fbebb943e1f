#pragma once

#include <cstring>

// Whether two extended values hold the very same 80 bits; the rest of their storage is
// padding.
inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}
