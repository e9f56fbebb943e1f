#include "document/draw_point.h"

#include <algorithm>

#include "core/conversions.h"

namespace {

// A position beyond any drawable one stays beyond it, and its box stays in range.
std::int32_t Drawable(std::int32_t v) {
    return std::clamp(v, -kFarOffScreen, kFarOffScreen);
}

}  // namespace

void DrawPoint(Canvas& canvas, std::int32_t x, std::int32_t y, TColor colour) {
    canvas.Pen = {1, colour};
    canvas.Brush = {bsSolid, colour};
    x = Drawable(x);
    y = Drawable(y);
    canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
}

QRect MarkerBox(const PlotGeometry& g, Point p) {
    return QRect(Drawable(ToScreenX(g, p.X)) - 2, Drawable(ToScreenY(g, p.Y)) - 2, 4, 4);
}

void DrawMarkerAt(Canvas& canvas, const PlotGeometry& g, Point p, TColor colour) {
    DrawPoint(canvas, ToScreenX(g, p.X), ToScreenY(g, p.Y), colour);
}
