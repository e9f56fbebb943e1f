#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/point_set.h"

using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A point table holding the given points in order.
inline PointSet SetOf(const Points& points) {
    PointSet s;
    for (auto [x, y] : points) s.Append(x, y);
    return s;
}

// The set's points in entry order.
inline Points EntriesOf(const PointSet& s) {
    Points out;
    Traverse(s, [&](std::int32_t x, std::int32_t y) { out.emplace_back(x, y); });
    return out;
}

// The same points as the regression and the pictures read them.
inline PointList ListOf(const Points& points) {
    PointList list;
    for (auto [x, y] : points) list.push_back({x, y});
    return list;
}
