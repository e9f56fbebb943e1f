/*
 * Converts each point that Traverse visits to screen coordinates and draws it there.
 */
#include "points/plot_all_points.h"

#include "plot/conversions.h"
#include "plot/draw_point.h"

void PlotAllPoints(Canvas& canvas, const PlotGeometry& g, const PointSet& s) {
    Traverse(s, [&](std::int32_t x, std::int32_t y) {
        DrawPoint(canvas, ToScreenX(g, x), ToScreenY(g, y), clBlue);
    });
}
