// The fill's fast path: row by row against QPainter's fillRect on the same picture.
#include <gtest/gtest.h>

#include <QPainter>

#include "canvas/row_fill.h"

// The boxes are in logical units: at ratio 3 the last one covers device pixels 87 to 89 by 57 to
// 59, the picture's far corner.
TEST(RowFill, FillsWhatThePainterFillsAtWholeRatios) {
    const QRect boxes[] = {{0, 0, 30, 20}, {3, 4, 1, 1}, {7, 2, 11, 9}, {29, 19, 1, 1}};
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        for (const QRect& box : boxes) {
            QImage filled(QSize(30, 20) * int(ratio), QImage::Format_RGB32);
            filled.setDevicePixelRatio(ratio);
            filled.fill(QColor(0xF0, 0xF0, 0xF0));
            QImage painted = filled.copy();
            ASSERT_TRUE(CanFillRows(filled));
            FillRows(filled, box, qRgb(0x12, 0x34, 0x56));
            QPainter(&painted).fillRect(box, QColor(0x12, 0x34, 0x56));
            EXPECT_TRUE(filled == painted) << ratio << " " << box.x() << "," << box.y();
        }
    }
}

// At 1.5 a box edge can fall inside a pixel: x = 1 lies at device position 1.5, which no whole
// pixel matches.
TEST(RowFill, LeavesFractionalRatiosToThePainter) {
    QImage picture(15, 15, QImage::Format_RGB32);
    picture.setDevicePixelRatio(1.5);
    EXPECT_FALSE(CanFillRows(picture));
}
