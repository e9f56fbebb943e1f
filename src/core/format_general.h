#pragma once

#include <string>
#include <string_view>

#include "core/real_arith.h"

// v in general format with 5 significant digits: from its 18 significant decimal digits
// (rounded to nearest, ties to even, from its exact binary value), rounded half up to 5,
// trailing zeros dropped; fixed notation where the rounded magnitude lies from 0.0001 up to
// below 1E5 ("0.5", "12.5", "0.00012345", "12345"), otherwise scientific ("1.2345E-5",
// "1E5" for 99999.5, "1.2346E5" for 123456). Zero is "0". The decimal separator is the one
// given. The same text for either form of Real.
std::string FormatGeneral5(Real v, std::string_view decimalSeparator);
