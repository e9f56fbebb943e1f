#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/point_set.h"

using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A point table holding the given points in order.
inline PointSet SetOf(const Points& points) {
    PointSet s;
    for (auto [x, y] : points) Append(s, x, y);
    return s;
}

// The same points as the regression and the pictures read them.
inline PointList ListOf(const Points& points) {
    PointList list;
    for (auto [x, y] : points) list.push_back({x, y});
    return list;
}
