#pragma once

#include <string>
#include <string_view>

#include "core/real_arith.h"

// The two fixed parts of the result caption: "correlation coefficient = " and, after four
// spaces, "coefficient of determination = ".
inline constexpr std::string_view kCorrelationLabel = "相関係数 = ";
inline constexpr std::string_view kDeterminationLabel = "    決定係数 = ";

// The caption under the square: r and r * r, each in the five-digit general format.
std::string ResultCaption(Real r, std::string_view decimalSeparator);
