// The markers' fast path: stamped ellipses against QPainter's own pixels.
#include <gtest/gtest.h>

#include <QPainter>

#include "canvas/canvas.h"
#include "canvas/stamped_ellipse.h"
#include "support/pixels.h"

// The boxes run from 1 by 2 to 12 by 13 pixels, never square. At x = -2 they begin outside the
// canvas: sides 1 and 2 must leave it white, and wider ones are cut at its left edge.
TEST(StampedEllipse, MatchesThePainterAtEverySizeWhereverItLies) {
    for (const bool filled : {true, false}) {
        for (int side = 1; side <= 12; ++side) {
            for (const QPoint at : {QPoint(3, 5), QPoint(40, 17), QPoint(-2, 30)}) {
                Canvas c = WhiteCanvas(60, 50);
                c.Pen.Color = clRed;
                c.Brush.Style = filled ? bsSolid : bsClear;
                c.Brush.Color = clBlue;
                c.Ellipse(at.x(), at.y(), at.x() + side, at.y() + side + 1);

                QImage expected(60, 50, QImage::Format_RGB32);
                expected.fill(Qt::white);
                QPainter p(&expected);
                p.setClipRect(QRect(at, QSize(side, side + 1)));
                p.setPen(QPen(Qt::red, 1));
                p.setBrush(filled ? QBrush(Qt::blue) : QBrush(Qt::NoBrush));
                // A one-pixel outline reaches one pixel past its rectangle, so 11 by 12 inks a box
                // of 12 by 13.
                p.drawEllipse(QRect(at.x(), at.y(), side - 1, side));
                p.end();
                EXPECT_EQ(CountDifferent(c, expected), 0)
                    << side << (filled ? " filled at " : " outline at ") << at.x() << "," << at.y();
            }
        }
    }
}

// The picture is only 10 pixels wide, so the limit of 32 belongs to the ellipse and not to the
// picture.
TEST(StampedEllipse, OnlyOnePixelPensOnAnUnscaledPictureUpToThirtyTwoPixels) {
    const QImage plain(10, 10, QImage::Format_RGB32);
    QImage scaled = plain;
    // Setting the ratio detaches the shared image data, so plain keeps a ratio of 1.
    scaled.setDevicePixelRatio(2.0);
    EXPECT_TRUE(CanStampEllipse(plain, 4, 4, 1));
    EXPECT_TRUE(CanStampEllipse(plain, 32, 32, 1));
    EXPECT_FALSE(CanStampEllipse(plain, 33, 4, 1));
    EXPECT_FALSE(CanStampEllipse(plain, 4, 4, 2));
    EXPECT_FALSE(CanStampEllipse(scaled, 4, 4, 1));
}
