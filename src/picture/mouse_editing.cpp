#include "picture/mouse_editing.h"

#include "core/conversions.h"
#include "picture/draw_point.h"

void AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                std::int32_t Y) {
    const std::int32_t px = ToDataX(g, X);
    const std::int32_t py = ToDataY(g, Y);
    if (AddGridPoint(s, px, py)) DrawPoint(canvas, ToScreenX(g, px), ToScreenY(g, py), clBlue);
}

void DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                     std::int32_t Y) {
    const std::int32_t px = ToDataX(g, X);
    const std::int32_t py = ToDataY(g, Y);
    const std::int32_t k = LastPointNear(s, px, py);
    if (k == 0) return;
    DrawPoint(canvas, ToScreenX(g, s.PointX[k]), ToScreenY(g, s.PointY[k]), clWhite);
    Delete(s, k);
}
