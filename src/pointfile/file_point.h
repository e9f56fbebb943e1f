#pragma once

#include <cstdint>
#include <vector>

// One point as a point file holds it: any two 32-bit values, in file order.
struct FilePoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const FilePoint&, const FilePoint&) = default;
};

using FilePoints = std::vector<FilePoint>;

// The most points a file may announce: the capacity of the window's point table.
inline constexpr std::int32_t MaxFilePoints = 1000;
