#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "points/point_set.h"

using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A point table holding the given points in order.
inline PointSet SetOf(const Points& points) {
    PointSet s;
    for (auto [x, y] : points) Append(s, x, y);
    return s;
}
