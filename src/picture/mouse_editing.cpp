#include "picture/mouse_editing.h"

#include <cstdlib>

#include "core/conversions.h"
#include "picture/draw_point.h"

void AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                std::int32_t Y) {
    const std::int32_t px = ToDataX(g, X);
    const std::int32_t py = ToDataY(g, Y);
    if (px < 0 || px > 100 || py < 0 || py > 100) return;
    bool present = false;
    Traverse(s, [&](std::int32_t x, std::int32_t y) { present |= x == px && y == py; });
    if (present) return;
    if (!Append(s, px, py)) return;
    DrawPoint(canvas, ToScreenX(g, px), ToScreenY(g, py), clBlue);
}

void DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                     std::int32_t Y) {
    const std::int32_t px = ToDataX(g, X);
    const std::int32_t py = ToDataY(g, Y);
    if (s.PointCount <= 0) return;
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= s.PointCount; ++i) {
        // 64-bit differences: points read from a file can hold any 32-bit values.
        if (std::llabs(std::int64_t{s.PointX[i]} - px) < 2 &&
            std::llabs(std::int64_t{s.PointY[i]} - py) < 2) {
            k = i;
        }
    }
    if (k == 0) return;
    DrawPoint(canvas, ToScreenX(g, s.PointX[k]), ToScreenY(g, s.PointY[k]), clWhite);
    Delete(s, k);
}
