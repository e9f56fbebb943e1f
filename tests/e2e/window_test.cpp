// The window as a person meets it: a real X display with a window manager.
#include <gtest/gtest.h>

#include "support/running_trelmo.h"

namespace {

constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF, kButtonFace = 0xF0F0F0;

}  // namespace

TEST(Window, GOMaximisesAndDrawsTheSquareWhereTheLayoutPutsItThenExitEndsTheProgram) {
    XSession x;
    RunningTrelmo trelmo(x);

    QRect client = trelmo.Client();
    EXPECT_EQ(client.size(), QSize(390, 237));
    QImage shot = x.SaveScreenshot("window-start");
    EXPECT_EQ(PixelAt(shot, client.topLeft() + QPoint(380, 230)), kButtonFace);

    trelmo.GO();
    client = trelmo.Client();
    EXPECT_GT(client.width(), 1000);  // maximised on the 1280 x 800 screen
    shot = x.SaveScreenshot("window-after-go");

    const auto sq = RunningTrelmo::SquareFor(client.size());
    const QPoint o = client.topLeft();
    const int midX = (sq.left + sq.right) / 2, midY = (sq.top + sq.bottom) / 2;
    // The outline occupies FrameLeft..FrameRight-1 and FrameTop..FrameBottom-1.
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.left, midY)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.right - 1, midY)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(midX, sq.top)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(midX, sq.bottom - 1)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.left - 1, midY)), kWhite);
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.right, midY)), kWhite);
    EXPECT_EQ(PixelAt(shot, o + QPoint(midX, sq.top - 1)), kWhite);
    EXPECT_EQ(PixelAt(shot, o + QPoint(midX, sq.bottom)), kWhite);
    EXPECT_EQ(PixelAt(shot, o + QPoint(midX, midY)), kWhite);
    // The prompt and GO are gone: their place is white.
    EXPECT_EQ(PixelAt(shot, o + QPoint(180, 116)), kWhite);
    EXPECT_EQ(PixelAt(shot, o + QPoint(client.width() - 2, client.height() - 2)), kWhite);

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}

TEST(Window, ClickedPointsShowAsBlueMarkersOnTheirGridPositions) {
    XSession x;
    RunningTrelmo trelmo(x);
    trelmo.GO();
    const QRect client = trelmo.Client();
    const auto sq = RunningTrelmo::SquareFor(client.size());
    using T = RunningTrelmo;

    const QPoint points[] = {{10, 20}, {50, 50}, {90, 80}, {0, 100}, {51, 50}, {70, 30}};
    for (const QPoint& p : points) trelmo.LeftClick(T::PixelFor(sq, p.x(), p.y()));
    trelmo.RightClick(T::PixelFor(sq, 70, 31));        // within a unit of (70, 30)
    trelmo.RightDoubleClick(T::PixelFor(sq, 50, 51));  // deletes (51, 50), then (50, 50)
    const QPoint o = client.topLeft();
    const auto markerAt = [&](const QImage& screen, QPoint p) {
        return PixelAt(screen, o + T::GridPixel(sq, p.x(), p.y()));
    };
    // The last press takes (50, 50) away: the markers are then as they stay.
    const QImage shot = x.ScreenshotUntil([&](const QImage& screen) {
        return markerAt(screen, {10, 20}) == 0xFF0000u && markerAt(screen, {90, 80}) == 0xFF0000u &&
               markerAt(screen, {0, 100}) == 0xFF0000u && markerAt(screen, {50, 50}) == kWhite &&
               markerAt(screen, {51, 50}) == kWhite && markerAt(screen, {70, 30}) == kWhite;
    });
    XSession::Save(shot, "window-clicked-points");

    for (const QPoint& p : {QPoint(10, 20), QPoint(90, 80), QPoint(0, 100)}) {
        const QPoint at = o + T::GridPixel(sq, p.x(), p.y());
        // The disc covers x - 2 .. x + 1 and y - 2 .. y + 1 around the grid position.
        EXPECT_EQ(PixelAt(shot, at), 0xFF0000u) << p.x() << "," << p.y();
        EXPECT_EQ(PixelAt(shot, at + QPoint(-1, -1)), 0xFF0000u) << p.x() << "," << p.y();
        EXPECT_NE(PixelAt(shot, at + QPoint(3, 0)), 0xFF0000u) << p.x() << "," << p.y();
    }
    for (const QPoint& p : {QPoint(50, 50), QPoint(51, 50), QPoint(70, 30)}) {
        const QPoint at = o + T::GridPixel(sq, p.x(), p.y());
        EXPECT_EQ(PixelAt(shot, at), kWhite) << p.x() << "," << p.y();
        EXPECT_EQ(PixelAt(shot, at + QPoint(-1, -1)), kWhite) << p.x() << "," << p.y();
    }
    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}

TEST(Window, OnADoubleScaleScreenTheWindowAndTheSquareScaleAndStaySharp) {
    XSession x(QSize(2560, 1600));
    RunningTrelmo trelmo(x, {"QT_SCALE_FACTOR=2"});
    EXPECT_EQ(trelmo.Client().size(), QSize(780, 474));
    trelmo.GO();
    const QRect client = trelmo.Client();
    const QImage shot = x.SaveScreenshot("window-scale-2");

    // The layout works in the window's own units, half the screen's pixels.
    const auto sq = RunningTrelmo::SquareFor(trelmo.ClientUnits());
    const QPoint o = client.topLeft();
    const int midY = o.y() + (sq.top + sq.bottom);  // 2 * the centre, in screen pixels
    // The one-unit outline is two screen pixels wide, and no pixel across it is grey.
    EXPECT_EQ(PixelAt(shot, {o.x() + 2 * sq.left, midY}), kBlack);
    EXPECT_EQ(PixelAt(shot, {o.x() + 2 * sq.left + 1, midY}), kBlack);
    EXPECT_EQ(PixelAt(shot, {o.x() + 2 * sq.left + 2, midY}), kWhite);
    EXPECT_EQ(PixelAt(shot, {o.x() + 2 * sq.left - 1, midY}), kWhite);
    for (int px = o.x(); px < o.x() + client.width(); ++px) {
        const unsigned c = PixelAt(shot, {px, midY});
        ASSERT_TRUE(c == kBlack || c == kWhite) << "grey at " << px;
    }
    // A clicked point is a disc of 8 x 8 screen pixels around its grid position.
    trelmo.LeftClick(RunningTrelmo::PixelFor(sq, 50, 50));
    const QPoint centre = o + RunningTrelmo::GridPixel(sq, 50, 50) * 2;
    const QImage after = x.ScreenshotUntil(
        [&](const QImage& screen) { return PixelAt(screen, centre) == 0xFF0000u; });
    EXPECT_EQ(PixelAt(after, centre), 0xFF0000u);
    EXPECT_EQ(PixelAt(after, centre + QPoint(-3, -3)), 0xFF0000u);
    EXPECT_EQ(PixelAt(after, centre + QPoint(5, 0)), kWhite);
    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}
