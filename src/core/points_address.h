#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/point.h"

// The longest fragment that is read: far beyond a thousand points' text.
inline constexpr std::size_t kLongestFragment = std::size_t{1} << 16;

// The set in a page's address, so that the address is a link to what is shown: the
// fragment "points=x,y;x,y;…" (what follows the "#"), the points in entry order as
// decimal integers. An empty set has no fragment.
std::string PointsFragment(std::span<const Point> points);

// The points of a page's fragment (with or without its "#"): nothing where it holds no set
// (no "points=" at its start), else the points, percent escapes decoded. A set that breaks
// the form (an entry that is not two 32-bit integers separated by a comma, more than
// MaxPoints points) raises IOError 106 with a message that names the entry.
std::optional<PointList> PointsOfFragment(std::string_view fragment);
