#pragma once

#include <cstdint>

// The plotting square in client pixels. All zero until the first layout.
struct PlotGeometry {
    std::int32_t CenterX = 0;
    std::int32_t CenterY = 0;
    std::int32_t HalfSide = 0;
    std::int32_t FrameLeft = 0;    // x of data 0
    std::int32_t FrameRight = 0;   // x of data 100
    std::int32_t FrameTop = 0;     // y of data 100
    std::int32_t FrameBottom = 0;  // y of data 0
};

// The smaller half of the client area, which the square and the caption are sized by.
inline std::int32_t SmallerHalf(const PlotGeometry& g) {
    return g.CenterY < g.CenterX ? g.CenterY : g.CenterX;
}
