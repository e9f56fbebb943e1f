#include "canvas/far_line.h"

#include <algorithm>
#include <cmath>

namespace {

// Coordinates up to this size go to the rasteriser as they are.
constexpr long double kSafeCoordinate = 1 << 20;

}  // namespace

bool IsFar(const FarLine& l) {
    return std::fabs(l.x0) > kSafeCoordinate || std::fabs(l.y0) > kSafeCoordinate ||
           std::fabs(l.x1) > kSafeCoordinate || std::fabs(l.y1) > kSafeCoordinate;
}

bool CutToSquare(FarLine& l, int clientWidth, int clientHeight, int margin) {
    const long double lo = -margin;
    const long double hi = std::max(clientWidth, clientHeight) + static_cast<long double>(margin);
    long double t0 = 0, t1 = 1;
    const long double dx = l.x1 - l.x0, dy = l.y1 - l.y0;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {l.x0 - lo, hi - l.x0, l.y0 - lo, hi - l.y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const long double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    const long double sx = l.x0, sy = l.y0;
    l.x0 = sx + t0 * dx;
    l.y0 = sy + t0 * dy;
    l.x1 = sx + t1 * dx;
    l.y1 = sy + t1 * dy;
    return true;
}
