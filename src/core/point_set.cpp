#include "core/point_set.h"

#include <cstdlib>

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

bool Insert(PointSet& s, std::int32_t k, std::int32_t x, std::int32_t y) {
    if (s.PointCount >= MaxPoints || k < 1 || k > s.PointCount + 1) return false;
    for (std::int32_t i = s.PointCount; i >= k; --i) {
        s.PointX[i + 1] = s.PointX[i];
        s.PointY[i + 1] = s.PointY[i];
    }
    s.PointX[k] = x;
    s.PointY[k] = y;
    ++s.PointCount;
    return true;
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

bool AddGridPoint(PointSet& s, std::int32_t px, std::int32_t py) {
    return OnSquare(px, py) && !HasPoint(s, px, py) && Append(s, px, py);
}

bool OnSquare(std::int32_t px, std::int32_t py) {
    return px >= 0 && px <= 100 && py >= 0 && py <= 100;
}

bool HasPoint(const PointSet& s, std::int32_t px, std::int32_t py) {
    bool present = false;
    Traverse(s, [&](std::int32_t x, std::int32_t y) { present |= x == px && y == py; });
    return present;
}

std::int32_t LastPointNear(const PointSet& s, std::int32_t px, std::int32_t py) {
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= s.PointCount; ++i) {
        // 64-bit differences: points read from a file can hold any 32-bit values.
        if (std::llabs(std::int64_t{s.PointX[i]} - px) < 2 &&
            std::llabs(std::int64_t{s.PointY[i]} - py) < 2) {
            k = i;
        }
    }
    return k;
}
