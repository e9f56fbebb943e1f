/*
 * Checks the geometry and the pixels that laying out a plot leaves on a canvas, and how a marker
 * is clipped at the canvas edge. The layout both fills in the geometry and repaints the whole
 * canvas, so the tests read the two results after one call.
 */
#include <gtest/gtest.h>

#include "document/draw_point.h"
#include "document/layout.h"
#include "support/pixels.h"

namespace {

struct Expected {
    int width, height;
    std::int32_t centerX, centerY, halfSide;
};

}  // namespace

TEST(LayOutPlot, CentresASquareOfFourFifthsOfTheSmallerHalf) {
    // Halves are cut to integers, but four fifths of the smaller one is rounded: 563 / 2 = 281,
    // and 224.8 becomes 225.
    const Expected cases[] = {
        {800, 561, 400, 280, 224},  // taller half is the width's: sized by height
        {801, 563, 400, 281, 225},  // odd sizes: the centre on the lower integer
        {561, 800, 280, 400, 224},  // taller than wide: sized by width
        {600, 600, 300, 300, 240},  // equal halves
        {1280, 781, 640, 390, 312}, {3840, 2160, 1920, 1080, 864}, {3, 3, 1, 1, 1}, {0, 0, 0, 0, 0},
    };
    for (const Expected& e : cases) {
        Canvas canvas(e.width, e.height);
        PlotGeometry g;
        LayOutPlot(canvas, g);
        EXPECT_EQ(g.CenterX, e.centerX) << e.width << "x" << e.height;
        EXPECT_EQ(g.CenterY, e.centerY) << e.width << "x" << e.height;
        EXPECT_EQ(g.HalfSide, e.halfSide) << e.width << "x" << e.height;
        EXPECT_EQ(g.FrameLeft, e.centerX - e.halfSide);
        EXPECT_EQ(g.FrameRight, e.centerX + e.halfSide);
        EXPECT_EQ(g.FrameTop, e.centerY - e.halfSide);
        EXPECT_EQ(g.FrameBottom, e.centerY + e.halfSide);
    }
}

TEST(LayOutPlot, DrawsAOnePixelBlackOutlineOnWhite) {
    Canvas canvas(800, 561);
    PlotGeometry g;
    LayOutPlot(canvas, g);
    // The outline check below has its corners written out, so it means nothing if the frame lies
    // elsewhere.
    ASSERT_EQ(g.FrameLeft, 176);
    ASSERT_EQ(g.FrameTop, 56);
    // The rows hold 448 pixels each; the columns add 446, since the corners are already counted.
    EXPECT_EQ(PixelsOf(canvas, clBlack).size(), 2u * 448 + 2 * 446);
    EXPECT_EQ(CountOffOutline(canvas, QRect(QPoint(176, 56), QPoint(623, 503)), clBlack, clWhite),
              0);
    // FrameRight and FrameBottom lie one pixel outside the outline.
    EXPECT_EQ(canvas.Pixel(g.FrameRight, g.FrameBottom), clWhite);
}

TEST(LayOutPlot, WhitensEverythingThatWasDrawnBefore) {
    Canvas canvas(300, 200);
    // The frame starts at x = 70 here, so this marker lies outside the square.
    DrawPoint(canvas, 20, 20, clBlue);
    PlotGeometry g;
    LayOutPlot(canvas, g);
    EXPECT_EQ(canvas.Pixel(20, 20), clWhite);
    EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
    EXPECT_EQ(canvas.Pixel(299, 199), clWhite);
}

TEST(DrawPoint, FarPositionsAreSkippedWithoutOverflow) {
    Canvas canvas(50, 50);
    // A marker starts two pixels before its position, which would overflow for INT_MIN.
    DrawPoint(canvas, INT_MAX, INT_MIN, clBlue);
    DrawPoint(canvas, INT_MIN, INT_MAX, clBlue);
    DrawPoint(canvas, 0, 0, clBlue);  // a quarter of it shows
    EXPECT_EQ(canvas.Pixel(0, 0), clBlue);
    // The marker covers -2 to 1 on both axes, so (2, 2) keeps the canvas's initial colour.
    EXPECT_EQ(canvas.Pixel(2, 2), clBtnFace);
}
