#pragma once

#include <cstdint>

#include "core/plot_geometry.h"

// Conversions between data units (0 to 100 across the square, y upwards) and client
// pixels, in 80-bit arithmetic. Products are formed in 64 bits, so any 32-bit data value
// converts without overflow; a screen position beyond any drawable one is clamped to
// +-kFarOffScreen, which keeps a marker's box well inside the 32-bit range.

inline constexpr std::int32_t kFarOffScreen = 1 << 30;

// Round(FrameLeft + a * (FrameRight - FrameLeft) / 100).
std::int32_t ToScreenX(const PlotGeometry& g, std::int32_t a);
// Round(FrameBottom - a * (FrameBottom - FrameTop) / 100).
std::int32_t ToScreenY(const PlotGeometry& g, std::int32_t a);
// Trunc(((x - FrameLeft) * 100) / (FrameRight - FrameLeft)): multiplies, then divides.
// Raises a RealError before the first layout, when the square has no width.
std::int32_t ToDataX(const PlotGeometry& g, std::int32_t x);
// Trunc(((FrameBottom - y) / (FrameBottom - FrameTop)) * 100): divides, then multiplies.
// Raises a RealError before the first layout.
std::int32_t ToDataY(const PlotGeometry& g, std::int32_t y);
