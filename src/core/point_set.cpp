#include "core/point_set.h"

void Empty(PointSet& s) {
    s.PointCount = 0;
}

bool Append(PointSet& s, std::int32_t x, std::int32_t y) {
    if (s.PointCount >= MaxPoints) return false;
    ++s.PointCount;
    s.PointX[s.PointCount] = x;
    s.PointY[s.PointCount] = y;
    return true;
}

void Delete(PointSet& s, std::int32_t k) {
    if (k < 1 || k > s.PointCount) return;
    for (std::int32_t i = k; i < s.PointCount; ++i) {
        s.PointX[i] = s.PointX[i + 1];
        s.PointY[i] = s.PointY[i + 1];
    }
    --s.PointCount;
}

void Load(PointSet& s, std::span<const Point> points) {
    Empty(s);
    for (const Point& p : points) Append(s, p.X, p.Y);
}

PointList PointsInUse(const PointSet& s) {
    PointList points;
    points.reserve(static_cast<std::size_t>(s.PointCount));
    Traverse(s, [&](std::int32_t x, std::int32_t y) { points.push_back({x, y}); });
    return points;
}
