/*
 * Converts each coordinate to client pixels separately; an empty span draws nothing.
 */
#include "picture/plot_all_points.h"

#include "core/conversions.h"
#include "picture/draw_point.h"

void PlotAllPoints(Canvas& canvas, const PlotGeometry& g, std::span<const Point> points) {
    for (const auto [x, y] : points) DrawPoint(canvas, ToScreenX(g, x), ToScreenY(g, y), clBlue);
}
