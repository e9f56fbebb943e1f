/*
 * Draws the Calc picture on a Canvas in memory and checks it by reading back pixels, pen, font and
 * dirty rectangle. LayOutPlot has to fill the PlotGeometry first; DrawCalcPicture and the expected
 * positions then both work from that one layout. The picture is checked in two regions: the red
 * line against a segment computed from data coordinates, and the strip below the square against a
 * caption drawn separately. Other tests cover point sets that raise RealError, repeated drawing, a
 * client area resized after the layout, and extreme coordinates.
 */
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "core/errors.h"
#include "document/calc_picture.h"
#include "document/draw_point.h"
#include "document/layout.h"
#include "support/pixels.h"
#include "support/point_sets.h"

namespace {

// Distance from p to the segment a-b.
double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    // t is the position of p's projection along a-b, held to 0..1 so that a point beyond an end is
    // measured to that end. Coinciding ends would give 0 / 0, so t is then 0 and the distance is
    // the one to a.
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// An 800 x 561 client area laid out: the square spans x 176 to 624 and y 56 to 504, and
// the caption's font height is (280 - 224) div 3 = 18.
class CalcPictureTest : public ::testing::Test {
  protected:
    // The layout is taken once, at 800 x 561. A test that resizes the canvas afterwards still has
    // the old geometry in g.
    CalcPictureTest() : canvas(800, 561) { LayOutPlot(canvas, g); }

    QPoint ScreenOf(int dataX, int dataY) const {
        return {ToScreenX(g, dataX), ToScreenY(g, dataY)};
    }

    // What the caption text must look like: the same text written by hand where it belongs.
    Canvas CaptionAlone(const std::string& text, int h) const {
        Canvas expected(canvas.ClientWidth(), canvas.ClientHeight());
        // Rectangle outlines with the pen, so a pen of another colour would leave a border in the
        // expected image.
        expected.Pen.Color = clWhite;
        expected.Rectangle(0, 0, expected.ClientWidth(), expected.ClientHeight());
        // The height must be set before TextWidth is called, since the centring depends on the
        // width in this font.
        expected.Font.Height = h;
        expected.Font.Color = clBlack;
        expected.Brush.Style = bsClear;
        expected.TextOut(g.CenterX - expected.TextWidth(text) / 2, g.FrameBottom + h / 2, text);
        return expected;
    }

    // Below the square and its markers, only the caption.
    QRect BelowTheSquare() const {
        // The two rows skipped at the top also come off the height, so the rectangle ends on the
        // last client row. It follows the canvas's current size, even after a resize.
        return QRect(0, g.FrameBottom + 2, canvas.ClientWidth(),
                     canvas.ClientHeight() - g.FrameBottom - 2);
    }

    Canvas canvas;
    PlotGeometry g;
};

}  // namespace

TEST_F(CalcPictureTest, DrawsTheLineBetweenItsRoundedEndsAndTheCaptionUnderTheSquare) {
    struct Case {
        const char* name;
        Points points;
        QPoint dataFrom, dataTo;
        std::string caption;
    };
    // The ends are where the fitted line meets the square, rounded to whole data units. Three
    // points: the slope is 300 / 200 = 1.5 and the intercept 3.33, so the line enters at (0, 3)
    // and reaches y = 100 at x = 64.4, giving (64, 100). The steep cases have slopes 4 and -4 and
    // so meet the bottom and top edges at x = 40 and 65.
    const Case cases[] = {
        {"three points",
         {{10, 20}, {20, 30}, {30, 50}},
         {0, 3},
         {64, 100},
         "相関係数 = 0.98198    決定係数 = 0.96429"},
        {"horizontal",
         {{0, 0}, {100, 0}, {50, 100}},
         {0, 33},
         {100, 33},
         "相関係数 = 0    決定係数 = 0"},
        {"perfect rising",
         {{10, 10}, {20, 20}, {50, 50}},
         {0, 0},
         {100, 100},
         "相関係数 = 1    決定係数 = 1"},
        {"steep rising",
         {{40, 0}, {50, 40}, {60, 80}},
         {40, 0},
         {65, 100},
         "相関係数 = 1    決定係数 = 1"},
        {"steep falling",
         {{40, 100}, {50, 60}, {60, 20}},
         {40, 100},
         {65, 0},
         "相関係数 = -1    決定係数 = 1"},
    };
    // The cases share one canvas, so red left over from the previous case would count as off the
    // line here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawPoint(canvas, 700, 20, clBlue);  // an earlier drawing that Calc must remove
        DrawCalcPicture(canvas, g, ListOf(c.points), ".");

        const QPoint from = ScreenOf(c.dataFrom.x(), c.dataFrom.y());
        const QPoint to = ScreenOf(c.dataTo.x(), c.dataTo.y());
        // Every red pixel lies on the segment between the two ends, which it reaches.
        const std::vector<QPoint> red = PixelsOf(canvas, clRed);
        int offTheLine = 0;
        for (const QPoint& p : red) {
            // Half a pixel is added to measure from the pixel's centre. The limit of 1.5 leaves
            // room for the pen's width of 2 and for rounding.
            offTheLine += DistanceToSegment(QPointF(p) + QPointF(0.5, 0.5), from, to) > 1.5;
        }
        // A pen 2 wide paints roughly twice the length in pixels, so a line with large gaps falls
        // short of this count.
        EXPECT_GT(double(red.size()), std::hypot(to.x() - from.x(), to.y() - from.y()));
        EXPECT_EQ(offTheLine, 0);
        EXPECT_FALSE(BoundsOf(canvas, clRed, QRect(from - QPoint(1, 1), QSize(3, 3))).isEmpty());
        EXPECT_FALSE(BoundsOf(canvas, clRed, QRect(to - QPoint(2, 2), QSize(5, 5))).isEmpty());

        // The outline, the markers under the line, nothing of the earlier drawing.
        EXPECT_EQ(canvas.Pixel(g.FrameLeft, g.FrameTop + 3), clBlack);
        // The right edge is drawn in column FrameRight - 1; FrameRight itself is already outside
        // the outline.
        EXPECT_EQ(canvas.Pixel(g.FrameRight - 1, g.FrameBottom - 3), clBlack);
        EXPECT_EQ(canvas.Pixel(699, 19), clWhite);
        for (auto [x, y] : c.points) {
            const QPoint p = ScreenOf(x, y);
            // The line may cover part of a marker, so some blue anywhere in its 4 x 4 box is
            // enough.
            EXPECT_FALSE(BoundsOf(canvas, clBlue, QRect(p - QPoint(2, 2), QSize(4, 4))).isEmpty())
                << x << "," << y;
        }

        const Canvas expected = CaptionAlone(c.caption, 18);
        EXPECT_TRUE(CountDifferent(canvas, expected, BelowTheSquare()) == 0);
        EXPECT_EQ(BoundsOf(canvas, clBlue, BelowTheSquare()), QRect());
    }
}

TEST_F(CalcPictureTest, CaptionInkIsCentredAndStartsHalfACharacterBelowTheSquare) {
    DrawCalcPicture(canvas, g, ListOf({{10, 20}, {20, 30}, {30, 50}}), ".");
    const QRect ink = BoundsOf(canvas, clBlack, BelowTheSquare());
    ASSERT_FALSE(ink.isEmpty());
    const int h = 18;
    EXPECT_NEAR(ink.center().x(), g.CenterX, 3);
    EXPECT_GE(ink.top(), g.FrameBottom + h / 2);
    // With h = 18 the ink may start 9 to 15 pixels below FrameBottom, as glyphs need not touch the
    // top of their cell.
    EXPECT_LE(ink.top(), g.FrameBottom + h / 2 + h / 3);
    EXPECT_LE(ink.bottom(), g.FrameBottom + h / 2 + h);
    EXPECT_GT(ink.width(), 10 * h);  // the whole line of text, not a fragment
    // No background box: the white around the ink is the client area's.
    EXPECT_EQ(canvas.Pixel(ink.left() - 1, ink.top()), clWhite);
}

TEST_F(CalcPictureTest, LeavesTheCanvasWithTheLinePenAndTheCaptionFont) {
    DrawCalcPicture(canvas, g, ListOf({{10, 20}, {20, 30}, {30, 50}}), ".");
    EXPECT_EQ(canvas.Pen.Width, 2);
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Brush.Style, bsClear);
    EXPECT_EQ(canvas.Font.Height, 18);
    EXPECT_EQ(canvas.Font.Color, clBlack);
}

TEST(CalcPicture, CaptionHeightIsAThirdOfTheMarginAroundTheSquare) {
    struct Case {
        int width, height, h;
    };
    // The shorter side decides: 1920 x 1080 and 1080 x 1920 both give 36. The division drops the
    // remainder, so a margin under 3 pixels gives height 0, which must still draw without an
    // error.
    const Case cases[] = {{800, 561, 18}, {1920, 1080, 36}, {3840, 2160, 72}, {1080, 1920, 36},
                          {30, 30, 1},    {24, 26, 0},      {10, 10, 0}};
    for (const Case& c : cases) {
        Canvas canvas(c.width, c.height);
        PlotGeometry g;
        LayOutPlot(canvas, g);
        DrawCalcPicture(canvas, g, ListOf({{10, 20}, {20, 30}, {30, 50}}), ".");
        EXPECT_EQ(canvas.Font.Height, c.h) << c.width << "x" << c.height;
    }
}

TEST_F(CalcPictureTest, SetsWithoutALineLeaveThePictureUntouched) {
    // No points, one point, equal x and equal y: without spread in both directions the correlation
    // comes to 0 / 0.
    const Points cases[] = {{}, {{40, 60}}, {{30, 10}, {30, 90}}, {{10, 70}, {90, 70}}};
    DrawCalcPicture(canvas, g, ListOf({{10, 20}, {20, 30}, {30, 50}}), ".");
    // Taking the rectangle empties it, so whatever is found after a failed call was marked by that
    // call.
    canvas.TakeDirtyRect();
    const QImage before = canvas.Image().copy();
    for (const Points& points : cases) {
        try {
            DrawCalcPicture(canvas, g, ListOf(points), ".");
            ADD_FAILURE() << points.size() << " points: no error";
        } catch (const RealError& e) {
            EXPECT_EQ(e.Kind(), RealErrorKind::InvalidOperation);
            EXPECT_STREQ(e.what(), "不正な浮動小数点数演算命令");
        }
        EXPECT_TRUE(canvas.Image() == before) << points.size() << " points";
        EXPECT_TRUE(canvas.TakeDirtyRect().isEmpty());
    }
}

TEST_F(CalcPictureTest, RepeatingDrawsTheSamePictureOverTheWholeClientArea) {
    const PointSet points = SetOf({{10, 20}, {20, 30}, {30, 50}, {80, 60}});
    DrawCalcPicture(canvas, g, PointsInUse(points), ".");
    const QImage first = canvas.Image().copy();
    canvas.TakeDirtyRect();
    DrawCalcPicture(canvas, g, PointsInUse(points), ".");
    EXPECT_TRUE(canvas.Image() == first);
    // The whole area is marked dirty although no pixel ends up different.
    EXPECT_EQ(canvas.TakeDirtyRect(), QRect(0, 0, 800, 561));
}

TEST_F(CalcPictureTest, WhitensTheCurrentClientAreaButKeepsTheLastLayout) {
    canvas.SetClientSize(1000, 700);  // restored and resized since the layout
    DrawCalcPicture(canvas, g, ListOf({{10, 20}, {20, 30}, {30, 50}}), ".");
    // This pixel and the next lie outside the old 800 x 561 area, so they show that the current
    // size is the one whitened.
    EXPECT_EQ(canvas.Pixel(999, 699), clWhite);
    EXPECT_EQ(canvas.Pixel(900, 20), clWhite);
    EXPECT_EQ(canvas.Pixel(g.FrameLeft, g.CenterY), clBlack);
    EXPECT_EQ(canvas.Pixel(g.FrameRight, g.CenterY), clWhite);
    // The caption stays centred on the old layout's 400, not on 500, the middle of the new width.
    EXPECT_NEAR(BoundsOf(canvas, clBlack, BelowTheSquare()).center().x(), 400, 3);
}

TEST_F(CalcPictureTest, PointsFarOutsideTheSquareDrawWithoutOverflow) {
    // INT_MAX - INT_MIN is 4294967295, more than a 32-bit int holds, so differences, sums and
    // screen positions are all put to the test here.
    const Points cases[] = {
        {{INT_MIN, 0}, {INT_MAX, 100}, {0, 50}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
        {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}},
        {{1000000, 1000000}, {2000000, 2000001}, {3000000, 2999999}},  // misses the square
        {{0, 1000000000}, {1, -1000000000}},                           // almost vertical
        {{-2000000000, 50}, {2000000000, 51}, {0, 49}},                // almost flat
    };
    for (const Points& points : cases) {
        try {
            DrawCalcPicture(canvas, g, ListOf(points), ".");
        } catch (const RealError&) {
            // Only RealError is accepted; another exception would fail the test. The caption check
            // is skipped because a set without a line leaves the previous picture standing.
            continue;  // rounding may leave such sums without a line
        }
        // The caption is written whatever the line did.
        EXPECT_FALSE(BoundsOf(canvas, clBlack, BelowTheSquare()).isEmpty()) << points.size();
    }
}
