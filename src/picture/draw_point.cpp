#include "picture/draw_point.h"

#include <algorithm>

#include "core/conversions.h"

void DrawPoint(Canvas& canvas, std::int32_t x, std::int32_t y, TColor colour) {
    canvas.Pen = {1, colour};
    canvas.Brush = {bsSolid, colour};
    // A position beyond any drawable one stays beyond it, and its box stays in range.
    x = std::clamp(x, -kFarOffScreen, kFarOffScreen);
    y = std::clamp(y, -kFarOffScreen, kFarOffScreen);
    canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
}

void DrawMarkerAt(Canvas& canvas, const PlotGeometry& g, Point p, TColor colour) {
    DrawPoint(canvas, ToScreenX(g, p.X), ToScreenY(g, p.Y), colour);
}
