// The fill's fast path: row by row against QPainter's fillRect on the same picture.
#include <gtest/gtest.h>

#include <QPainter>

#include "canvas/row_fill.h"

TEST(RowFill, FillsWhatThePainterFillsAtWholeRatios) {
    const QRect boxes[] = {{0, 0, 30, 20}, {3, 4, 1, 1}, {7, 2, 11, 9}, {29, 19, 1, 1}};
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        for (const QRect& box : boxes) {
            QImage filled(QSize(30, 20) * int(ratio), QImage::Format_Grayscale8);
            filled.setDevicePixelRatio(ratio);
            filled.fill(240);
            QImage painted = filled.copy();
            ASSERT_TRUE(CanFillRows(filled));
            FillRows(filled, box, 7);
            QPainter(&painted).fillRect(box, QColor(7, 7, 7));
            EXPECT_TRUE(filled == painted) << ratio << " " << box.x() << "," << box.y();
        }
    }
}

TEST(RowFill, LeavesFractionalRatiosToThePainter) {
    QImage picture(15, 15, QImage::Format_Grayscale8);
    picture.setDevicePixelRatio(1.5);
    EXPECT_FALSE(CanFillRows(picture));
}
