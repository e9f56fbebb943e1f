/*
 * Turns a press or a grid position into an edit in two stages: a decision that only reads the set,
 * then an act that changes set and canvas together. The press forms convert client pixels to data
 * units and hand over to the grid forms, so both follow the same rules. Entry 0 means nothing to
 * do, and the act then leaves both untouched.
 */
#include "document/mouse_editing.h"

#include "core/conversions.h"
#include "document/draw_point.h"

Point GridPointAt(const PlotGeometry& g, std::int32_t X, std::int32_t Y) {
    return {ToDataX(g, X), ToDataY(g, Y)};
}

GridEdit WhatAddDoes(const PointSet& s, std::int32_t px, std::int32_t py) {
    const Point at{px, py};
    if (!MayAddGridPoint(s, px, py)) return {at, 0, {}};
    // Entries count from 1: with four points in the set, the new one becomes entry 5.
    return {at, s.PointCount + 1, at};
}

GridEdit WhatDeleteDoes(const PointSet& s, std::int32_t px, std::int32_t py) {
    const Point at{px, py};
    const std::int32_t k = LastPointNear(s, px, py);
    if (k == 0) return {at, 0, {}};
    // Copied out while entry k still holds the point, so the result names it after the delete.
    return {at, k, {s.PointX[k], s.PointY[k]}};
}

GridEdit AddPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                    std::int32_t Y) {
    const Point p = GridPointAt(g, X, Y);
    return AddGridPointAt(canvas, g, s, p.X, p.Y);
}

GridEdit DeletePointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t X,
                         std::int32_t Y) {
    const Point p = GridPointAt(g, X, Y);
    return DeleteGridPointNear(canvas, g, s, p.X, p.Y);
}

GridEdit AddGridPointAt(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                        std::int32_t py) {
    const GridEdit edit = WhatAddDoes(s, px, py);
    if (edit.entry == 0) return edit;
    s.Append(edit.point.X, edit.point.Y);
    DrawMarkerAt(canvas, g, edit.point, clBlue);
    return edit;
}

GridEdit DeleteGridPointNear(Canvas& canvas, const PlotGeometry& g, PointSet& s, std::int32_t px,
                             std::int32_t py) {
    const GridEdit edit = WhatDeleteDoes(s, px, py);
    if (edit.entry == 0) return edit;
    DrawMarkerAt(canvas, g, edit.point, clWhite);
    s.Delete(edit.entry);
    return edit;
}
