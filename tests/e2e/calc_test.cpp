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
    const QPoint o = client.topLeft();
    // The caption's band under the square.
    const int m = std::min(client.width() / 2, client.height() / 2);
    const int h = (m - (sq.right - sq.left) / 2) / 3;
    const QRect belowSquare(0, sq.bottom + 2, client.width(), client.height() - sq.bottom - 2);
    const auto lineAndCaption = [&](const QImage& screen) {
        return ColourNear(screen, o + T::GridPixel(sq, 30, 48), kRed) &&
               !BoundsOf(screen, kBlack, belowSquare.translated(o)).isEmpty();
    };
    const QImage shot = x.ScreenshotUntil(lineAndCaption);
    XSession::Save(shot, "calc-three-points");

    // The line runs from data (0, 3) on the left edge to data (64, 100) on the top edge.
    EXPECT_TRUE(ColourNear(shot, o + T::GridPixel(sq, 0, 3), kRed));
    EXPECT_TRUE(ColourNear(shot, o + T::GridPixel(sq, 64, 100), kRed));
    EXPECT_TRUE(ColourNear(shot, o + T::GridPixel(sq, 30, 48), kRed));
    EXPECT_FALSE(ColourNear(shot, o + T::GridPixel(sq, 80, 100), kRed));
    for (const QPoint& p : {QPoint(10, 20), QPoint(20, 30)}) {
        EXPECT_EQ(PixelAt(shot, o + T::GridPixel(sq, p.x(), p.y()) - QPoint(1, 1)), kBlue);
    }

    // The caption: black ink centred under the square, about half a character below it.
    const QRect ink = BoundsOf(shot, kBlack, belowSquare.translated(o)).translated(-o);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), client.width() / 2, 3);
    EXPECT_GE(ink.top(), sq.bottom + h / 2);
    EXPECT_LE(ink.bottom(), sq.bottom + h / 2 + h);
    EXPECT_GT(ink.width(), 10 * h);

    // After Clear there are no points: Calc ends in the error box and draws nothing.
    trelmo.Clear();
    // An empty square: no line, no caption, no markers.
    const QImage cleared = x.ScreenshotUntil([&](const QImage& screen) {
        return !ColourNear(screen, o + T::GridPixel(sq, 30, 48), kRed) &&
               BoundsOf(screen, kBlack, belowSquare.translated(o)).isEmpty() &&
               PixelAt(screen, o + T::GridPixel(sq, 10, 20)) != kBlue;
    });
    trelmo.Calc();
    EXPECT_TRUE(trelmo.DismissErrorBox());
    // The box stood over the plot: once its place is drawn again, the plot under the buttons
    // is as Clear left it, unless Calc drew after all.
    const QRect plot = QRect(o, client.size()).adjusted(0, 25, 0, 0);
    const QImage after = x.ScreenshotUntil(
        [&](const QImage& screen) { return screen.copy(plot) == cleared.copy(plot); });
    XSession::Save(after, "calc-without-points");
    EXPECT_FALSE(ColourNear(after, o + T::GridPixel(sq, 30, 48), kRed));
    EXPECT_EQ(BoundsOf(after, kBlack, belowSquare.translated(o)), QRect());

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}
