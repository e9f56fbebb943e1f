#pragma once

#include <cstdint>

// A finite extended value taken apart into exact integers: (Negative ? -1 : 1) *
// Significand * 2^Exponent. Zero has Significand 0; otherwise Significand carries all 64
// bits with its top bit set, subnormal values included, so the decimal text of either
// form of the type starts from the same two integers.
struct ExtendedParts {
    bool Negative = false;
    std::uint64_t Significand = 0;
    int Exponent = 0;
};
