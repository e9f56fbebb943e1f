#pragma once

#include <string>
#include <string_view>

// text as a JSON string literal, quotes included. Bytes that are not valid UTF-8 (a file
// name may hold any) become U+FFFD, so the line stays valid JSON.
std::string JsonString(std::string_view text);

// v as a JSON number with 21 significant digits, as many as it takes for every 80-bit
// value to read back unchanged; trailing zeros are left out. v is finite.
std::string JsonNumber(long double v);
