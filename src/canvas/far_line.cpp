/*
 * Keeps huge coordinates from the rasteriser: IsFar picks out the lines concerned, CutToSquare
 * shortens them by narrowing a parameter range, and NearestWhole rounds a Real to an integer.
 */
#include "canvas/far_line.h"

#include <algorithm>

namespace {

// Coordinates up to this size go to the rasteriser as they are.
const Real kSafeCoordinate = 1 << 20;

}  // namespace

bool IsFar(const FarLine& l) {
    return Abs(l.x0) > kSafeCoordinate || Abs(l.y0) > kSafeCoordinate ||
           Abs(l.x1) > kSafeCoordinate || Abs(l.y1) > kSafeCoordinate;
}

bool CutToSquare(FarLine& l, int clientWidth, int clientHeight, int margin) {
    const Real lo = -margin;
    const Real hi = Real(std::max(clientWidth, clientHeight)) + Real(margin);
    Real t0 = 0, t1 = 1;
    const Real dx = l.x1 - l.x0, dy = l.y1 - l.y0;
    const Real p[4] = {-dx, dx, -dy, dy};
    // A point at parameter t is inside a side when t * p <= q. From x = -100 to 300 with lo = -10
    // and hi = 110, t0 becomes 90/400 and t1 210/400, which gives the ends -10 and 110.
    const Real q[4] = {l.x0 - lo, hi - l.x0, l.y0 - lo, hi - l.y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // Parallel to this side and beyond it, so no t can bring it inside.
            if (q[i] < 0) return false;
            continue;
        }
        const Real t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    const Real sx = l.x0, sy = l.y0;
    l.x0 = sx + t0 * dx;
    l.y0 = sy + t0 * dy;
    l.x1 = sx + t1 * dx;
    l.y1 = sy + t1 * dy;
    return true;
}

long long NearestWhole(Real v) {
    const Real whole = Trunc(v);
    // Exact: both lie in the same binade or the rest is v itself.
    const Real rest = v - whole;
    auto n = static_cast<long long>(whole);
    if (rest >= Real(0.5)) {
        ++n;
    } else if (rest <= Real(-0.5)) {
        --n;
    }
    return n;
}
