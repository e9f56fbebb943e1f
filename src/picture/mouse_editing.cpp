#include "picture/mouse_editing.h"

#include "core/conversions.h"
#include "picture/draw_point.h"

std::optional<Point> AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                                std::int32_t Y) {
    const Point p{ToDataX(g, X), ToDataY(g, Y)};
    if (!AddGridPointAt(canvas, g, s, p.X, p.Y)) return std::nullopt;
    return p;
}

std::optional<Point> DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s,
                                     std::int32_t X, std::int32_t Y) {
    const std::int32_t px = ToDataX(g, X);
    const std::int32_t py = ToDataY(g, Y);
    return DeleteGridPointNear(canvas, g, s, px, py);
}

bool AddGridPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                    std::int32_t py) {
    if (!AddGridPoint(s, px, py)) return false;
    DrawPoint(canvas, ToScreenX(g, px), ToScreenY(g, py), clBlue);
    return true;
}

std::optional<Point> DeleteGridPointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s,
                                         std::int32_t px, std::int32_t py) {
    const std::int32_t k = LastPointNear(s, px, py);
    if (k == 0) return std::nullopt;
    const Point deleted{s.PointX[k], s.PointY[k]};
    DrawPoint(canvas, ToScreenX(g, deleted.X), ToScreenY(g, deleted.Y), clWhite);
    Delete(s, k);
    return deleted;
}
