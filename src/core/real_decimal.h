#pragma once

#include <string>

#include "core/extended_parts.h"

// The decimal digits of an extended value, worked out in exact integers so that every
// system, and either form of Real, writes the same text.

// A magnitude rounded to a count of significant digits: D.DDD... * 10^Exponent.
struct ScientificDigits {
    std::string Digits;  // exactly the count asked for, the first of them not 0
    int Exponent = 0;
};

// The magnitude Significand * 2^Exponent of parts (the sign is ignored), rounded to `count`
// significant decimal digits from its exact binary value: to nearest, ties to even, as C's
// printf and std::to_chars round. The parts are those of a finite value of the 80-bit range,
// subnormal values included, or any Significand with |Exponent| up to 20000. A zero
// magnitude gives `count` zeros and exponent 0. A count outside 1 to 40 raises
// std::invalid_argument.
ScientificDigits ExactDecimal(const ExtendedParts& parts, int count);
