// Calc on a 4K screen scaled by 2 and by 1.5, as a person with a dense display sees it: the
// chart colours appear only on the markers and the line, never on the caption's glyphs.
#include <gtest/gtest.h>

#include "support/image_pixels.h"
#include "support/running_trelmo.h"

TEST(ScaledScreen, ChartColoursStayOnTheMarkersAndTheLine) {
    for (const char* scale : {"2", "1.5"}) {
        XSession x(QSize(3840, 2160));
        RunningTrelmo trelmo(x, {QStringLiteral("QT_SCALE_FACTOR=") + scale});
        trelmo.GO();
        const auto sq = RunningTrelmo::SquareFor(trelmo.ClientUnits());
        for (const QPoint& p : {QPoint(10, 20), QPoint(20, 30), QPoint(30, 50)}) {
            trelmo.LeftClick(RunningTrelmo::PixelFor(sq, p.x(), p.y()));
        }
        trelmo.Calc();
        const QRect client = trelmo.Client();
        // The line is red where nothing else is: once it shows, so does the caption.
        const QImage shot = x.ScreenshotUntil(
            [&](const QImage& screen) { return !PixelsOf(screen, 0x0000FFu, client).empty(); });
        XSession::Save(shot, QStringLiteral("calc-scaled-") + scale);

        // The markers and the line lie in the square; its edges may be off by a device
        // pixel or two from rounding the scale.
        const QRect square(trelmo.AtClient({sq.left, sq.top}) - QPoint(6, 6),
                           trelmo.AtClient({sq.right, sq.bottom}) + QPoint(6, 6));
        int inSquare = 0, outside = 0;
        for (const unsigned chart : {0x0000FFu, 0xFF0000u}) {  // pure red, pure blue
            for (const QPoint& p : PixelsOf(shot, chart, client)) {
                (square.contains(p) ? inSquare : outside) += 1;
            }
        }
        EXPECT_GT(inSquare, 0) << "scale " << scale;
        EXPECT_EQ(outside, 0) << "scale " << scale;
        trelmo.Exit();
        EXPECT_EQ(trelmo.WaitForExit(), 0);
    }
}
