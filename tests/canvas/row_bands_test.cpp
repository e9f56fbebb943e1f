// The long line's fast path: drawn band by band against one drawLine.
#include <gtest/gtest.h>

#include <QPainter>

#include "canvas/row_bands.h"

// One-pixel lines come out as one drawLine draws them. A wider line drawn whole over
// many rows goes through the painter's threads, whose stroke differs from the one-thread
// stroke in a few pixels along its edge: at most 12 over 700 rows.
TEST(RowBands, DrawALineAsOneDrawLineDoes) {
    const QRect client(0, 0, 300, 700);
    const QLineF lines[] = {{10, 690, 290, 5},
                            {150, 0, 151, 699},
                            {0, 350, 299, 351},
                            {-40, 900, 350, -60},
                            {20.25, 30.5, 280.75, 640.125}};
    for (const int width : {1, 2, 3}) {
        for (const QLineF& line : lines) {
            QImage banded(client.size(), QImage::Format_RGB32);
            banded.fill(Qt::white);
            QImage whole = banded.copy();
            const QPen pen(Qt::red, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            {
                QPainter p(&banded);
                p.setPen(pen);
                DrawInRowBands(p, client, std::llround(std::min(line.y1(), line.y2())),
                               std::llround(std::max(line.y1(), line.y2())),
                               [&] { p.drawLine(line); });
            }
            {
                QPainter p(&whole);
                p.setClipRect(client);
                p.setPen(pen);
                p.drawLine(line);
            }
            int differentFromWhole = 0;
            for (int y = 0; y < client.height(); ++y) {
                for (int x = 0; x < client.width(); ++x) {
                    differentFromWhole += banded.pixel(x, y) != whole.pixel(x, y);
                }
            }
            const std::string at = std::to_string(width) + " from " + std::to_string(line.x1()) +
                                   "," + std::to_string(line.y1());
            if (width == 1) {
                EXPECT_EQ(differentFromWhole, 0) << at;
            }
            EXPECT_LE(differentFromWhole, 12) << at;
        }
    }
}
