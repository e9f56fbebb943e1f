// The presentation's fast paths: colours by runs against QImage's own conversion, and
// colours written straight into the painter's image against drawing the converted image.
#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "canvas/colour_codes.h"
#include "canvas/colour_rows.h"

namespace {

// Codes in runs of every length, and some single ones.
QImage Codes(QSize size, qreal ratio) {
    QImage codes(size, kCodeImageFormat);
    // A fixed seed, so every run of the tests sees the same codes.
    std::mt19937 random(7);
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = codes.scanLine(y);
        // Only the inner loop moves x, and it cuts a run off at the row's end: a run of 40
        // starting at x 290 in a row of 301 writes 11 codes.
        for (int x = 0; x < size.width();) {
            const int run = std::uniform_int_distribution<int>(1, 40)(random);
            const uchar code = uchar(std::uniform_int_distribution<int>(0, 255)(random));
            for (int i = 0; i < run && x < size.width(); ++i) row[x++] = code;
        }
    }
    codes.setDevicePixelRatio(ratio);
    return codes;
}

// The reference result, made by Qt alone. The table is set after the conversion to Indexed8, so
// that each code is an index into it. The ratio goes back to 1.0, and a caller that draws the
// image sets its own.
QImage QtColours(const QImage& codes) {
    QImage view = codes.convertToFormat(QImage::Format_Indexed8);
    view.setColorTable(CodeColourTable());
    view.setDevicePixelRatio(1.0);
    return view.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(ColourRows, ShowEachCodeInItsColour) {
    const QImage codes = Codes(QSize(301, 40), 1.0);
    const QImage expected = QtColours(codes);
    // Reused for all three areas, so it must also come out right when the next one is smaller,
    // down to the single last pixel.
    QImage out;
    for (const QRect& r : {QRect(0, 0, 301, 40), QRect(5, 3, 200, 17), QRect(300, 39, 1, 1)}) {
        ColourRows(codes, r, out);
        EXPECT_TRUE(out == expected.copy(r)) << r.x() << "," << r.y();
    }
}

TEST(ColourRows, ShownDirectlyAsThePainterDrawsTheColours) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage codes = Codes(QSize(120, 90) * int(ratio), ratio);
        QImage colours = QtColours(codes);
        colours.setDevicePixelRatio(ratio);
        const QRect area(10, 7, 50, 40);
        for (const QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage direct(QSize(200, 150) * int(ratio), format);
            direct.setDevicePixelRatio(ratio);
            // Both images start from the same black, so the comparison also catches pixels written
            // outside the area or the clip.
            direct.fill(Qt::black);
            QImage drawn = direct.copy();
            {
                // A shifted painter clipped to part of the area, as a window's may be.
                QPainter p(&direct);
                p.translate(13, 21);
                // The clip cuts the area on its right: it covers x 10 to 59, of which only 10 to
                // 39 may be painted, 30 of its 50 columns.
                p.setClipRect(QRect(0, 0, 40, 100));
                ASSERT_TRUE(ShowDirectly(p, codes, area)) << ratio;
            }
            {
                QPainter p(&drawn);
                p.translate(13, 21);
                p.setClipRect(QRect(0, 0, 40, 100));
                // The source rectangle is in image pixels: at ratio 2 the area (10, 7, 50, 40) is
                // read from (20, 14, 100, 80).
                p.drawImage(QRectF(area), colours,
                            QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
            }
            EXPECT_TRUE(direct == drawn) << ratio << " " << format;
        }
    }
}

// A false result tells the caller to draw the image in the ordinary way. The transform is reset in
// between, so the rotation is tried without the scaling.
TEST(ColourRows, LeaveScaledAndOtherPaintersToDrawImage) {
    const QImage codes = Codes(QSize(20, 20), 1.0);
    QImage target(40, 40, QImage::Format_RGB32);
    QPainter p(&target);
    p.scale(1.5, 1.5);
    EXPECT_FALSE(ShowDirectly(p, codes, QRect(0, 0, 20, 20)));
    p.resetTransform();
    p.rotate(90);
    EXPECT_FALSE(ShowDirectly(p, codes, QRect(0, 0, 20, 20)));
}
