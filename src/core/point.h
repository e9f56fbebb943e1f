#pragma once

#include <cstdint>
#include <vector>

// One data point: any two 32-bit values (a file may hold any; the mouse gives 0 to 100).
struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

using PointList = std::vector<Point>;

// The most points a set may hold and a file may announce.
inline constexpr std::int32_t MaxPoints = 1000;

// The side of the plotting square in data units: both axes run from 0 to kSquareSide.
inline constexpr std::int32_t kSquareSide = 100;
