/*
 * Adds markers to whatever the canvas already shows, without whitening it first.
 */
#include "document/plot_all_points.h"

#include "document/draw_point.h"

void PlotAllPoints(Canvas& canvas, const PlotGeometry& g, std::span<const Point> points) {
    for (const Point& p : points) DrawMarkerAt(canvas, g, p, clBlue);
}
