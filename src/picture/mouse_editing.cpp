/*
 * Turns a press or a grid position into one change of the point set and its marker. The press
 * forms only convert pixels to data units and hand on to the grid forms. Entries count from 1, so
 * 0 means no change.
 */
#include "picture/mouse_editing.h"

#include "core/conversions.h"
#include "picture/draw_point.h"

GridEdit AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                    std::int32_t Y) {
    const Point p{ToDataX(g, X), ToDataY(g, Y)};
    return AddGridPointAt(canvas, g, s, p.X, p.Y);
}

GridEdit DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                         std::int32_t Y) {
    const Point p{ToDataX(g, X), ToDataY(g, Y)};
    return DeleteGridPointNear(canvas, g, s, p.X, p.Y);
}

GridEdit AddGridPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                        std::int32_t py) {
    const GridEdit none{{px, py}, 0, {}};
    if (!AddGridPoint(s, px, py)) return none;
    DrawMarkerAt(canvas, g, none.at, clBlue);
    // Entered last, so its entry number equals the new count.
    return {none.at, s.PointCount, none.at};
}

GridEdit DeleteGridPointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                             std::int32_t py) {
    const GridEdit none{{px, py}, 0, {}};
    const std::int32_t k = LastPointNear(s, px, py);
    if (k == 0) return none;
    // Copied while entry k still holds it; the caller's undo step needs the point.
    const Point deleted{s.PointX[k], s.PointY[k]};
    DrawMarkerAt(canvas, g, deleted, clWhite);
    s.Delete(k);
    return {none.at, k, deleted};
}
