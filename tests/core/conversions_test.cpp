/*
 * Checks the conversions between data units, 0 to 100 across the plot square, and screen pixels,
 * whose y grows downward. Square builds the geometries by hand, so each expected number follows
 * from a left edge, a bottom edge and a side. The cases pin how each direction rounds, what
 * happens far outside the square, and what a geometry that was never laid out gives.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/conversions.h"
#include "core/errors.h"
#include "support/error_of.h"

namespace {

// A square laid out with its left and bottom edges where given and the given side.
PlotGeometry Square(std::int32_t left, std::int32_t bottom, std::int32_t side) {
    // The sides used here are even, so the integer halves put the centre exactly in the middle.
    PlotGeometry g;
    g.HalfSide = side / 2;
    g.FrameLeft = left;
    g.FrameRight = left + side;
    g.FrameBottom = bottom;
    g.FrameTop = bottom - side;
    g.CenterX = left + side / 2;
    g.CenterY = bottom - side / 2;
    return g;
}

}  // namespace

// The whole sum is rounded, not the offset: 1 * 450 / 100 = 4.5 would round to 4 by itself and
// give 179, while 175 + 4.5 = 179.5 goes to 180.
TEST(ToScreen, RoundsHalvesToTheEvenNeighbour) {
    const PlotGeometry g = Square(175, 500, 450);
    EXPECT_EQ(ToScreenX(g, 1), 180);  // 179.5
    EXPECT_EQ(ToScreenX(g, 3), 188);  // 188.5
    EXPECT_EQ(ToScreenY(g, 1), 496);  // 495.5
    EXPECT_EQ(ToScreenY(g, 3), 486);  // 486.5
}

TEST(ToScreen, MapsTheCornersAndTheCentre) {
    for (const PlotGeometry& g : {Square(176, 504, 448), Square(175, 500, 450), Square(3, 9, 6)}) {
        EXPECT_EQ(ToScreenX(g, 0), g.FrameLeft);
        EXPECT_EQ(ToScreenX(g, 100), g.FrameRight);
        EXPECT_EQ(ToScreenY(g, 0), g.FrameBottom);
        EXPECT_EQ(ToScreenY(g, 100), g.FrameTop);
        EXPECT_EQ(ToScreenX(g, 50), g.CenterX);
        EXPECT_EQ(ToScreenY(g, 50), g.CenterY);
    }
}

// For x, 159 * 100 / 300 is exactly 53. Half the side gives 50 in either order, since 0.5 is exact
// in binary.
TEST(ToData, MultipliesFirstForXAndDividesFirstForY) {
    const PlotGeometry g = Square(100, 400, 300);
    EXPECT_EQ(ToDataX(g, 100 + 159), 53);
    EXPECT_EQ(ToDataY(g, 400 - 159), 52);  // 159/300 * 100 falls just below 53
    EXPECT_EQ(ToDataX(g, 100 + 150), 50);
    EXPECT_EQ(ToDataY(g, 400 - 150), 50);
}

// One pixel to the left is -100 / 448 = -0.22, which truncates to 0; five pixels are -500 / 448 =
// -1.1, which gives -1.
TEST(ToData, TruncatesTowardZeroSoTheFirstPixelOutsideStillCounts) {
    const PlotGeometry g = Square(176, 504, 448);
    const struct {
        std::int32_t x, dataX, y, dataY;
    } cases[] = {
        {176, 0, 504, 0},     // on the left and bottom edges
        {175, 0, 505, 0},     // one pixel outside: still 0
        {171, -1, 509, -1},   // a whole unit outside
        {624, 100, 56, 100},  // FrameRight and FrameTop
        {628, 100, 52, 100},  // less than a unit beyond
        {629, 101, 51, 101},
        {400, 50, 280, 50},
        {INT_MAX, 479348989, INT_MIN, 479349141},  // far away: 64-bit intermediates
        {INT_MIN, -479349067, INT_MAX, -479348915},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToDataX(g, c.x), c.dataX) << "x " << c.x;
        EXPECT_EQ(ToDataY(g, c.y), c.dataY) << "y " << c.y;
    }
}

// With a side of 2, INT_MAX pixels come to about 1.07e11 units. The signs swap for y because
// smaller screen values lie higher.
TEST(ToData, ClampsResultsBeyondThe32BitRange) {
    const PlotGeometry tiny = Square(0, 2, 2);
    EXPECT_EQ(ToDataX(tiny, INT_MAX), INT_MAX);
    EXPECT_EQ(ToDataX(tiny, INT_MIN), INT_MIN);
    EXPECT_EQ(ToDataY(tiny, INT_MIN), INT_MAX);
    EXPECT_EQ(ToDataY(tiny, INT_MAX), INT_MIN);
}

// The default geometry has no side, so pixel 0 is 0 / 0 and pixel 12 divides a nonzero value by
// zero. The way to the screen only multiplies by the side and gives 0.
TEST(Conversions, BeforeTheFirstLayoutDataConversionsRaiseRealErrors) {
    const PlotGeometry g;
    EXPECT_EQ(RealErrorKindOf([&] { ToDataX(g, 0); }), RealErrorKind::InvalidOperation);
    EXPECT_EQ(RealErrorKindOf([&] { ToDataX(g, 12); }), RealErrorKind::ZeroDivide);
    EXPECT_EQ(RealErrorKindOf([&] { ToDataY(g, 0); }), RealErrorKind::InvalidOperation);
    EXPECT_EQ(RealErrorKindOf([&] { ToDataY(g, 12); }), RealErrorKind::ZeroDivide);
    EXPECT_EQ(ToScreenX(g, 50), 0);
    EXPECT_EQ(ToScreenY(g, 50), 0);
}

TEST(Conversions, DataFarOutsideTheSquareConvertsWithoutOverflow) {
    const PlotGeometry g = Square(176, 504, 448);
    // 10^7 * 448 does not fit in 32 bits; the 64-bit product keeps it exact.
    EXPECT_EQ(ToScreenX(g, 10000000), 176 + 44800000);
    EXPECT_EQ(ToScreenY(g, -10000000), 504 + 44800000);
    // INT_MAX * 448 / 100 is about 9.6e9, beyond 32 bits, so the result stops at the limit.
    EXPECT_EQ(ToScreenX(g, INT_MAX), kFarOffScreen);
    EXPECT_EQ(ToScreenX(g, INT_MIN), -kFarOffScreen);
    EXPECT_EQ(ToScreenY(g, INT_MIN), kFarOffScreen);
    EXPECT_EQ(ToScreenY(g, INT_MAX), -kFarOffScreen);
}
