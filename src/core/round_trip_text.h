#pragma once

#include <string>

#include "core/real_arith.h"

// v with 21 significant digits, as many as it takes for every 80-bit value to read back
// unchanged, in C's "%.21g" layout, which std::to_chars(v, general, 21) also writes:
// rounded to nearest, ties to even, from the exact binary value; fixed notation for decimal
// exponents from -4 to 20, otherwise d.ddd followed by e, the exponent's sign and at least
// two digits ("1.18973149535723176502e+4932"); trailing zeros, and a point with no digit
// after it, left out; "." whatever the locale. Zero is "0" or "-0", the infinities "inf"
// and "-inf", a NaN "nan".
std::string RoundTripText(Real v);
