#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/point.h"

// The one table of data points. Entries are numbered 1 to MaxPoints (slot 0 is unused);
// entries 1 to PointCount are in use, in the order they were entered or read. Emptying
// sets only PointCount: entries beyond it keep stale values and are never read as points.
struct PointSet {
    std::array<std::int32_t, MaxPoints + 1> PointX{};
    std::array<std::int32_t, MaxPoints + 1> PointY{};
    std::int32_t PointCount = 0;

    void Empty();
    // Adds (x, y) as entry PointCount + 1. A full table takes nothing: false.
    bool Append(std::int32_t x, std::int32_t y);
    // Removes entry k (1 <= k <= PointCount); the entries above it move down by one.
    void Delete(std::int32_t k);
    // Puts (x, y) back as entry k (1 <= k <= PointCount + 1), the entries from k on moving
    // up by one: the reverse of Delete. A full table takes nothing: false.
    bool Insert(std::int32_t k, std::int32_t x, std::int32_t y);
    // Makes the table hold exactly the given points, in order; it never holds more than
    // MaxPoints.
    void Load(std::span<const Point> points);
};

// The editing rule of a grid point (px, py), whether it came from a press or the keyboard:
// it may be added as the last entry if it lies on the square (0 to 100 on both axes), is
// not in the table yet and the table has room.
bool MayAddGridPoint(const PointSet& s, std::int32_t px, std::int32_t py);

// Whether (px, py) lies on the square: 0 to kSquareSide on both axes.
bool OnSquare(std::int32_t px, std::int32_t py);

// Whether a point in use is exactly (px, py).
bool HasPoint(const PointSet& s, std::int32_t px, std::int32_t py);

// The entry entered last among those within one unit of (px, py) on both axes, or 0 when
// there is none: the one that a delete at that grid point removes.
std::int32_t LastPointNear(const PointSet& s, std::int32_t px, std::int32_t py);

// Entries 1 to PointCount, in order: what the regression and Store read. Stale entries
// beyond the count are never part of it.
PointList PointsInUse(const PointSet& s);

// Calls visit(x, y) for entries 1 to PointCount in ascending order.
template <typename Visit>
void Traverse(const PointSet& s, Visit&& visit) {
    for (std::int32_t i = 1; i <= s.PointCount; ++i) visit(s.PointX[i], s.PointY[i]);
}
