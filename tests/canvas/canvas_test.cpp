#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <climits>
#include <functional>

#include "canvas/canvas.h"
#include "canvas/gothic_families.h"
#include "support/pixels.h"

TEST(Canvas, StartsInTheFormColour) {
    const Canvas c(20, 10);
    EXPECT_EQ(PixelsOf(c, clBtnFace).size(), 200u);
}

TEST(Canvas, RectangleOutlineExcludesTheRightAndBottomBounds) {
    Canvas c = WhiteCanvas(40, 30);
    c.Pen.Color = clBlack;
    c.Rectangle(5, 6, 15, 20);
    const auto black = PixelsOf(c, clBlack);
    EXPECT_EQ(BoundsOf(black), QRect(QPoint(5, 6), QPoint(14, 19)));
    // A one-pixel outline: 2 * 10 + 2 * 14 - 4 pixels, with a white interior.
    EXPECT_EQ(black.size(), 44u);
    EXPECT_EQ(c.Pixel(10, 10), clWhite);
}

TEST(Canvas, RectangleWithAClearBrushKeepsTheInterior) {
    Canvas c = WhiteCanvas(20, 20);
    c.Brush.Color = clBlue;
    c.Rectangle(2, 2, 12, 12);
    c.Pen.Color = clRed;
    c.Brush.Style = bsClear;
    c.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(c.Pixel(5, 5), clBlue);
    EXPECT_EQ(c.Pixel(0, 0), clRed);
    EXPECT_EQ(c.Pixel(19, 19), clRed);
}

TEST(Canvas, MarkerDiscStaysInsideItsBox) {
    for (const QPoint centre : {QPoint(10, 10), QPoint(11, 17), QPoint(1, 1)}) {
        Canvas c = WhiteCanvas(30, 30);
        c.Pen.Color = clBlue;
        c.Brush.Color = clBlue;
        c.Ellipse(centre.x() - 2, centre.y() - 2, centre.x() + 2, centre.y() + 2);
        const auto blue = PixelsOf(c, clBlue);
        const QRect box(centre.x() - 2, centre.y() - 2, 4, 4);
        EXPECT_TRUE(box.contains(BoundsOf(blue))) << centre.x() << "," << centre.y();
        // The disc fills the middle of its box.
        for (int dy = -1; dy <= 0; ++dy) {
            for (int dx = -1; dx <= 0; ++dx) {
                EXPECT_EQ(c.Pixel(centre.x() + dx, centre.y() + dy), clBlue);
            }
        }
        EXPECT_EQ(blue.size() + PixelsOf(c, clWhite).size(), 900u);  // nothing else touched
    }
}

TEST(Canvas, LineToLeavesOutItsEndPixel) {
    Canvas c = WhiteCanvas(30, 30);
    c.Pen.Color = clRed;
    c.MoveTo(2, 5);
    c.LineTo(12, 5);
    EXPECT_EQ(c.Pixel(2, 5), clRed);
    EXPECT_EQ(c.Pixel(11, 5), clRed);
    EXPECT_EQ(c.Pixel(12, 5), clWhite);
}

TEST(Canvas, DrawingIsClippedAndSurvivesExtremeCoordinates) {
    Canvas c = WhiteCanvas(50, 40);
    c.Pen.Color = clRed;
    c.Pen.Width = 2;
    c.MoveTo(INT_MIN, INT_MIN);
    c.LineTo(INT_MAX, INT_MAX);  // the diagonal through the whole client area
    EXPECT_EQ(c.Pixel(20, 20), clRed);
    c.MoveTo(-1000000000, 5);
    c.LineTo(-999999000, 5);  // wholly outside
    c.Brush.Color = clBlue;
    c.Ellipse(INT_MAX - 4, INT_MAX - 4, INT_MAX, INT_MAX);
    EXPECT_EQ(c.Pixel(35, 35), clRed);
    c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // its outline lies outside
    EXPECT_EQ(c.Pixel(0, 0), clBlue);
    EXPECT_EQ(c.Pixel(49, 39), clBlue);
}

TEST(Canvas, GrowingKeepsThePictureAndShowsTheFormColourInTheNewPart) {
    Canvas c = WhiteCanvas(30, 20);
    c.SetClientSize(50, 40);
    EXPECT_EQ(c.Pixel(29, 19), clWhite);
    EXPECT_EQ(c.Pixel(30, 5), clBtnFace);
    EXPECT_EQ(c.Pixel(5, 20), clBtnFace);
    // Drawing is clipped to the current client size, even on a larger picture.
    c.SetClientSize(10, 10);
    c.Pen.Color = clBlack;
    c.Brush.Color = clBlack;
    c.Rectangle(0, 0, 50, 40);
    c.SetClientSize(50, 40);
    EXPECT_EQ(c.Pixel(5, 5), clBlack);
    EXPECT_EQ(c.Pixel(20, 5), clWhite);
}

// Shrinking the window and maximising it again shows the whole last picture: the image
// keeps what lies beyond a smaller client area, and only area never drawn is form-coloured.
TEST(Canvas, ShrinkingAndGrowingAgainLosesNoDrawnPixel) {
    Canvas c = WhiteCanvas(60, 40);
    c.Pen = {1, clBlack};
    c.Brush = {bsSolid, clBlue};
    c.Rectangle(30, 20, 50, 35);
    c.SetClientSize(20, 10);
    EXPECT_EQ(c.Pixel(40, 25), clBtnFace);  // outside the client area for now
    c.SetClientSize(80, 50);
    EXPECT_EQ(PixelsOf(c, clBlue).size(), 18u * 13u);
    EXPECT_EQ(CountOffOutline(c, QRect(30, 20, 20, 15), clBlack, clBlue, QRect(30, 20, 20, 15)), 0);
    EXPECT_EQ(PixelsOf(c, clWhite).size(), 60u * 40u - 20u * 15u);
    EXPECT_EQ(PixelsOf(c, clBtnFace).size(), 80u * 50u - 60u * 40u);
    EXPECT_EQ(BoundsOf(c, clWhite), QRect(0, 0, 60, 40));
}

// Nothing is encoded: colours the program has never drawn read back exactly, also where
// the picture is scaled and where it has grown since.
TEST(Canvas, DrawsAnyColourExactly) {
    const TColor outline = 0x123456, inside = 0x010101, line = 0x808081;
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        Canvas c(40, 30, ratio);
        c.Pen = {1, outline};
        c.Brush = {bsSolid, inside};
        c.Rectangle(4, 4, 20, 20);
        c.Pen = {1, line};
        c.MoveTo(0, 25);
        c.LineTo(40, 25);
        c.SetClientSize(50, 35);
        EXPECT_EQ(c.Pixel(10, 10), inside) << ratio;
        EXPECT_EQ(c.Pixel(30, 25), line) << ratio;
        const QImage picture = c.Image();
        const int counts[] = {CountOutside(picture, outline, {}), CountOutside(picture, inside, {}),
                              CountOutside(picture, line, {}),
                              CountOutside(picture, clBtnFace, {})};
        for (const int count : counts) EXPECT_GT(count, 0) << ratio;
        EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], picture.width() * picture.height())
            << ratio;
    }
}

TEST(Canvas, RemembersOnlyTheAreaItChanged) {
    Canvas c = WhiteCanvas(100, 100);
    EXPECT_EQ(c.TakeDirtyRect(), QRect(0, 0, 100, 100));
    EXPECT_TRUE(c.TakeDirtyRect().isEmpty());
    c.Ellipse(40, 40, 44, 44);
    EXPECT_EQ(c.TakeDirtyRect(), QRect(40, 40, 4, 4));
}

TEST(Canvas, TextIsPlacedByItsTopLeftCornerInACellOfTheFontHeight) {
    Canvas c = WhiteCanvas(300, 60);
    c.Font.Height = 20;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    const std::string text = "相関係数 = 0.5";
    const int width = c.TextWidth(text);
    EXPECT_GT(width, 40);
    c.TextOut(10, 15, text);
    const QRect ink = BoundsOf(PixelsOf(c, clBlack));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(10, 15, width + 1, 20).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

TEST(Canvas, KeepsSharpOnADenseScreen) {
    Canvas c(40, 30, 2.0);
    c.Pen.Color = clBlack;
    c.Brush.Color = clWhite;
    c.Rectangle(5, 5, 15, 15);
    EXPECT_EQ(c.Image().size(), QSize(80, 60));
    // A one-pixel outline covers two device pixels, both fully black.
    EXPECT_EQ(FromQColor(c.Image().pixelColor(10, 20)), clBlack);
    EXPECT_EQ(FromQColor(c.Image().pixelColor(11, 20)), clBlack);
    EXPECT_EQ(FromQColor(c.Image().pixelColor(12, 20)), clWhite);
}

TEST(Canvas, WhiteningAgainCoversWhateverWasDrawnSince) {
    const std::function<void(Canvas&)> drawings[] = {
        [](Canvas& c) { c.Ellipse(10, 10, 14, 14); },
        [](Canvas& c) {
            c.MoveTo(0, 0);
            c.LineTo(50, 40);
        },
        [](Canvas& c) { c.TextOut(5, 5, "相関"); },
        [](Canvas& c) { c.Rectangle(5, 5, 30, 30); },  // black outline, white inside
        [](Canvas& c) {
            c.Brush.Style = bsClear;
            c.Rectangle(5, 5, 30, 30);
        },
        [](Canvas& c) {
            c.Brush.Color = clBlue;
            c.Rectangle(20, 20, 25, 25);
        },
        [](Canvas& c) {
            c.Pen.Width = 3;  // a wide outline reaches into the box
            c.Rectangle(2, 2, 40, 40);
        },
    };
    for (const auto& draw : drawings) {
        Canvas c = WhiteCanvas(60, 50);
        c.Pen.Color = clBlack;
        c.Brush.Color = clWhite;
        c.Font.Color = clBlack;
        c.Rectangle(2, 2, 40, 40);  // an outline on the white client area
        draw(c);
        // Whitening the inside of the outline again leaves nothing of the drawing there.
        c.Pen = {1, clWhite};
        c.Brush = {bsSolid, clWhite};
        c.Rectangle(3, 3, 39, 39);
        EXPECT_EQ(PixelsOf(c, clWhite, QRect(3, 3, 36, 36)).size(), 36u * 36u);
    }
}

TEST(Canvas, RectangleFillStopsBeforeItsRightAndBottomBounds) {
    Canvas c = WhiteCanvas(40, 30);
    c.Pen = {1, clBlack};
    c.Brush = {bsSolid, clBlue};
    c.Rectangle(5, 6, 15, 20);
    EXPECT_EQ(BoundsOf(c, clBlue), QRect(QPoint(6, 7), QPoint(13, 18)));
    // Column x2 and row y2 stay as they were, beyond the outline.
    EXPECT_TRUE(PixelsOf(c, clWhite, QRect(15, 0, 1, 30)).size() == 30u);
    EXPECT_TRUE(PixelsOf(c, clWhite, QRect(0, 20, 40, 1)).size() == 40u);
    // Without an outline colour of its own, the fill alone shows the same bounds.
    c = WhiteCanvas(40, 30);
    c.Pen = {1, clBlue};
    c.Brush = {bsSolid, clBlue};
    c.Rectangle(5, 6, 15, 20);
    EXPECT_EQ(BoundsOf(c, clBlue), QRect(QPoint(5, 6), QPoint(14, 19)));
}

// A line with far ends is cut back to a square around the client area before it is
// drawn; the square reaches the larger side, so a wide canvas is crossed to its end.
TEST(Canvas, FarLineReachesTheFarSideOfAWideOrTallCanvas) {
    constexpr int kFar = 1 << 30;
    Canvas wide = WhiteCanvas(400, 50);
    wide.Pen = {1, clRed};
    wide.MoveTo(-kFar, 25);
    wide.LineTo(kFar, 25);
    EXPECT_EQ(BoundsOf(wide, clRed), QRect(0, 25, 400, 1));

    Canvas tall = WhiteCanvas(50, 400);
    tall.Pen = {1, clRed};
    tall.MoveTo(25, kFar);
    tall.LineTo(25, -kFar);
    EXPECT_EQ(BoundsOf(tall, clRed), QRect(25, 0, 1, 400));
}

// Text on a scaled screen keeps to the font colour and the background: no glyph edge is
// softened into a colour of its own.
TEST(Canvas, TextOnAScaledScreenInksOnlyTheFontColour) {
    for (const qreal ratio : {1.5, 2.0}) {
        Canvas c(600, 80, ratio);
        c.Pen = {1, clWhite};
        c.Brush = {bsSolid, clWhite};
        c.Rectangle(0, 0, 600, 80);
        c.Font = {40, clBlack};
        c.TextOut(10, 10, "相関係数 = -0.98198    決定係数 = 0.96429");
        const QImage picture = c.Image();
        const int black = CountOutside(picture, clBlack, {});
        const int white = CountOutside(picture, clWhite, {});
        EXPECT_GT(black, 1000) << ratio;
        EXPECT_EQ(black + white, picture.width() * picture.height()) << ratio;
    }
}

TEST(Canvas, ImageIsExactlyTheClientArea) {
    Canvas c(80, 60, 1.5);
    c.SetClientSize(30, 20);  // the picture behind it keeps its larger size
    EXPECT_EQ(c.Image().size(), QSize(45, 30));
    EXPECT_EQ(c.Image().devicePixelRatio(), 1.5);
}
