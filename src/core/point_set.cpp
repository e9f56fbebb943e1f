/*
 * Keeps the point table in two parallel arrays, where entry k is PointX[k] with PointY[k] and
 * PointCount marks the end of the used part. Delete and Insert shift the entries above their
 * place, so that 1 to PointCount stay without gaps. The queries walk only those entries.
 */
#include "core/point_set.h"

#include <cstdlib>

void PointSet::Empty() {
    PointCount = 0;
}

bool PointSet::Append(std::int32_t x, std::int32_t y) {
    if (PointCount >= MaxPoints) return false;
    ++PointCount;
    PointX[PointCount] = x;
    PointY[PointCount] = y;
    return true;
}

void PointSet::Delete(std::int32_t k) {
    if (k < 1 || k > PointCount) return;
    // Ascending order copies each entry before it is overwritten: deleting 2 of 4 moves 3 to 2,
    // then 4 to 3, and slot 4 goes stale.
    for (std::int32_t i = k; i < PointCount; ++i) {
        PointX[i] = PointX[i + 1];
        PointY[i] = PointY[i + 1];
    }
    --PointCount;
}

bool PointSet::Insert(std::int32_t k, std::int32_t x, std::int32_t y) {
    if (PointCount >= MaxPoints || k < 1 || k > PointCount + 1) return false;
    // Runs from the top down, since an ascending copy would spread entry k over those above it.
    // With k = PointCount + 1 nothing moves.
    for (std::int32_t i = PointCount; i >= k; --i) {
        PointX[i + 1] = PointX[i];
        PointY[i + 1] = PointY[i];
    }
    PointX[k] = x;
    PointY[k] = y;
    ++PointCount;
    return true;
}

void PointSet::Load(std::span<const Point> points) {
    Empty();
    // Append refuses points past MaxPoints, so a longer list keeps its first MaxPoints.
    for (const Point& p : points) Append(p.X, p.Y);
}

PointList PointsInUse(const PointSet& s) {
    PointList points;
    points.reserve(static_cast<std::size_t>(s.PointCount));
    Traverse(s, [&](std::int32_t x, std::int32_t y) { points.push_back({x, y}); });
    return points;
}

bool MayAddGridPoint(const PointSet& s, std::int32_t px, std::int32_t py) {
    return OnSquare(px, py) && !HasPoint(s, px, py) && s.PointCount < MaxPoints;
}

bool OnSquare(std::int32_t px, std::int32_t py) {
    return px >= 0 && px <= kSquareSide && py >= 0 && py <= kSquareSide;
}

bool HasPoint(const PointSet& s, std::int32_t px, std::int32_t py) {
    bool present = false;
    Traverse(s, [&](std::int32_t x, std::int32_t y) { present |= x == px && y == py; });
    return present;
}

std::int32_t LastPointNear(const PointSet& s, std::int32_t px, std::int32_t py) {
    std::int32_t k = 0;
    // The walk goes on after a match, so the highest entry number wins.
    for (std::int32_t i = 1; i <= s.PointCount; ++i) {
        // 64-bit differences: points read from a file can hold any 32-bit values.
        if (std::llabs(std::int64_t{s.PointX[i]} - px) < 2 &&
            std::llabs(std::int64_t{s.PointY[i]} - py) < 2) {
            k = i;
        }
    }
    return k;
}
