// Calc as a person uses it: points clicked into the square, then the Calc button.
#include <gtest/gtest.h>

#include "support/image_pixels.h"
#include "support/running_trelmo.h"

namespace {

constexpr unsigned kRed = 0x0000FF, kBlack = 0x000000, kBlue = 0xFF0000;

// Whether a pixel of the colour lies within two pixels of the root position.
bool ColourNear(const QImage& shot, QPoint at, unsigned colour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (PixelAt(shot, at + QPoint(dx, dy)) == colour) return true;
        }
    }
    return false;
}

}  // namespace

TEST(CalcWindow, CalcAfterClickedPointsDrawsTheRedLineAndTheCaption) {
    XSession x;
    RunningTrelmo trelmo(x);
    trelmo.GO();
    const QRect client = trelmo.Client();
    const auto sq = RunningTrelmo::SquareFor(client.size());
    using T = RunningTrelmo;
    for (const QPoint& p : {QPoint(10, 20), QPoint(20, 30), QPoint(30, 50)}) {
        trelmo.LeftClick(T::PixelFor(sq, p.x(), p.y()));
    }
    trelmo.Calc();
    T::Settle();
    const QImage shot = x.SaveScreenshot("calc-three-points");

    const QPoint o = client.topLeft();
    // The line runs from data (0, 3) on the left edge to data (64, 100) on the top edge.
    EXPECT_TRUE(ColourNear(shot, o + T::GridPixel(sq, 0, 3), kRed));
    EXPECT_TRUE(ColourNear(shot, o + T::GridPixel(sq, 64, 100), kRed));
    EXPECT_TRUE(ColourNear(shot, o + T::GridPixel(sq, 30, 48), kRed));
    EXPECT_FALSE(ColourNear(shot, o + T::GridPixel(sq, 80, 100), kRed));
    for (const QPoint& p : {QPoint(10, 20), QPoint(20, 30)}) {
        EXPECT_EQ(PixelAt(shot, o + T::GridPixel(sq, p.x(), p.y()) - QPoint(1, 1)), kBlue);
    }

    // The caption: black ink centred under the square, about half a character below it.
    const int m = std::min(client.width() / 2, client.height() / 2);
    const int h = (m - (sq.right - sq.left) / 2) / 3;
    const QRect belowSquare(0, sq.bottom + 2, client.width(), client.height() - sq.bottom - 2);
    const QRect ink = BoundsOf(shot, kBlack, belowSquare.translated(o)).translated(-o);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), client.width() / 2, 3);
    EXPECT_GE(ink.top(), sq.bottom + h / 2);
    EXPECT_LE(ink.bottom(), sq.bottom + h / 2 + h);
    EXPECT_GT(ink.width(), 10 * h);

    // After Clear there are no points: Calc ends in the error box and draws nothing.
    trelmo.Clear();
    T::Settle();
    trelmo.Calc();
    EXPECT_TRUE(trelmo.DismissErrorBox());
    T::Settle();
    const QImage after = x.SaveScreenshot("calc-without-points");
    EXPECT_FALSE(ColourNear(after, o + T::GridPixel(sq, 30, 48), kRed));
    EXPECT_EQ(BoundsOf(after, kBlack, belowSquare.translated(o)), QRect());

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}
