/*
 * Checks that plotting a set draws its markers over a finished layout, and that an empty set
 * leaves the square white.
 */
#include <gtest/gtest.h>

#include "document/layout.h"
#include "document/plot_all_points.h"
#include "support/point_sets.h"

TEST(PlotAllPoints, DrawsABlueMarkerOnEachPointsGridPosition) {
    Canvas canvas(800, 561);
    PlotGeometry g;
    LayOutPlot(canvas, g);
    PlotAllPoints(canvas, g, PointList{});
    EXPECT_EQ(canvas.Pixel(400, 280), clWhite);  // an empty set draws nothing

    // At 4.48 pixels a unit, x = -1000 falls far left of the canvas.
    const PointSet s = SetOf({{50, 50}, {0, 0}, {100, 100}, {-1000, 5}});
    PlotAllPoints(canvas, g, PointsInUse(s));
    EXPECT_EQ(canvas.Pixel(400, 280), clBlue);
    EXPECT_EQ(canvas.Pixel(176, 504), clBlue);
    EXPECT_EQ(canvas.Pixel(623, 55), clBlue);
}
