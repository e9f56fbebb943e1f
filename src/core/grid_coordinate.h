#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A grid coordinate as a person types it into a number field: a whole number from 0 to
// kSquareSide in decimal digits, blanks around it allowed. Anything else (a sign, a
// fraction, an exponent, a value off the square, nothing) is no coordinate.
std::optional<std::int32_t> GridCoordinateOf(std::string_view text);
