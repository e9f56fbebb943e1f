#pragma once

#include <string>
#include <string_view>

#include "core/real_arith.h"

// text as a JSON string literal, quotes included, with every control character below
// 0x20 escaped. Bytes that are not valid UTF-8 (a file name may hold any) become U+FFFD
// as QString::fromUtf8 replaces them, so the line stays valid JSON; unlike fromUtf8, a
// byte order mark at the start is kept, as U+FEFF.
std::string JsonString(std::string_view text);

// v as a JSON number with 21 significant digits, as many as it takes for every 80-bit
// value to read back unchanged; trailing zeros are left out (RoundTripText). v is finite.
std::string JsonNumber(Real v);
