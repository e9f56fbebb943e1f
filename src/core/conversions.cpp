/*
 * Converts between data units and client pixels across the plot frame. The screen direction rounds
 * and then clamps; the data direction goes through Divide, as the side can be zero, and truncates.
 */
#include "core/conversions.h"

#include <algorithm>

#include "core/point.h"
#include "core/real_arith.h"

namespace {

std::int32_t ClampToScreen(Real v) {
    return static_cast<std::int32_t>(std::clamp<Real>(v, -kFarOffScreen, Real(kFarOffScreen)));
}

}  // namespace

std::int32_t ToScreenX(const PlotGeometry& g, std::int32_t a) {
    const std::int64_t p = std::int64_t{a} * (std::int64_t{g.FrameRight} - g.FrameLeft);
    return ClampToScreen(Round(g.FrameLeft + Real(p) / kSquareSide));
}

std::int32_t ToScreenY(const PlotGeometry& g, std::int32_t a) {
    const std::int64_t p = std::int64_t{a} * (std::int64_t{g.FrameBottom} - g.FrameTop);
    // With FrameTop 10 and FrameBottom 210, a = 25 gives p = 5000 and 210 - 50 = 160.
    return ClampToScreen(Round(g.FrameBottom - Real(p) / kSquareSide));
}

std::int32_t ToDataX(const PlotGeometry& g, std::int32_t x) {
    const std::int64_t offset = std::int64_t{x} - g.FrameLeft;
    const std::int64_t side = std::int64_t{g.FrameRight} - g.FrameLeft;
    return ClampToInt32(Trunc(Divide(Real(offset * kSquareSide), Real(side))));
}

std::int32_t ToDataY(const PlotGeometry& g, std::int32_t y) {
    const std::int64_t offset = std::int64_t{g.FrameBottom} - y;
    const std::int64_t side = std::int64_t{g.FrameBottom} - g.FrameTop;
    // The quotient is rounded before it is multiplied, so Trunc may land on another whole number
    // than ToDataX's order would.
    return ClampToInt32(Trunc(Divide(Real(offset), Real(side)) * kSquareSide));
}
