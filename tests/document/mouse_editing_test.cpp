#include <gtest/gtest.h>

#include <vector>

#include "core/conversions.h"
#include "document/layout.h"
#include "document/mouse_editing.h"
#include "support/pixels.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

Points Entries(const PointSet& s) {
    Points out;
    Traverse(s, [&](std::int32_t x, std::int32_t y) { out.emplace_back(x, y); });
    return out;
}

// An 800 x 561 client area: the square spans x 176..624 and y 56..504 (448 pixels),
// so one data unit is 4.48 pixels.
class MouseEditing : public ::testing::Test {
  protected:
    MouseEditing() : canvas(800, 561) { LayOutPlot(canvas, g); }

    void Left(int x, int y) { AddPointAt(canvas, g, s, x, y); }
    void Right(int x, int y) { DeletePointNear(canvas, g, s, x, y); }

    Canvas canvas;
    PlotGeometry g;
    PointSet s;
};

}  // namespace

TEST_F(MouseEditing, LeftPressesAddTheTruncatedGridPointOnTheSquareOnly) {
    const struct {
        int x, y;
        bool added;
        int dataX, dataY;
    } presses[] = {
        {400, 280, true, 50, 50},   // centre
        {176, 300, true, 0, 45},    // left edge
        {623, 300, true, 99, 45},   // right outline column is 447/448 of the side
        {624, 300, true, 100, 45},  // FrameRight
        {300, 504, true, 27, 0},    // bottom edge
        {300, 56, true, 27, 100},   // top edge
        {172, 200, true, 0, 67},    // under one unit left of the square: on the edge
        {628, 200, true, 100, 67},  // under one unit right
        {320, 508, true, 32, 0},    // under one unit below
        {320, 52, true, 32, 100},   // under one unit above
        {171, 200, false, 0, 0},    // more than a unit outside: ignored
        {629, 200, false, 0, 0},   {300, 509, false, 0, 0}, {300, 51, false, 0, 0},
        {402, 279, false, 0, 0},  // the same grid point as the first press
        {10, 10, false, 0, 0},    // on the button strip, far outside
    };
    Points expected;
    for (const auto& p : presses) {
        Left(p.x, p.y);
        if (p.added) expected.emplace_back(p.dataX, p.dataY);
        EXPECT_EQ(Entries(s), expected) << "press at " << p.x << "," << p.y;
    }
}

TEST_F(MouseEditing, TheMarkerSitsOnTheGridPositionNotOnThePressedPixel) {
    Left(402, 279);  // converts to (50, 50), whose position is (400, 280)
    // Around it, only the marker's 4 x 4 box holds anything but white.
    const QRect around(390, 270, 20, 20), box(398, 278, 4, 4);
    EXPECT_EQ(PixelsOf(canvas, clWhite, around).size() - PixelsOf(canvas, clWhite, box).size(),
              std::size_t(around.width() * around.height() - box.width() * box.height()));
    EXPECT_EQ(canvas.Pixel(399, 279), clBlue);
    EXPECT_EQ(canvas.Pixel(400, 280), clBlue);
    EXPECT_EQ(canvas.TakeDirtyRect(), QRect(0, 0, 800, 561));  // the layout, then...
    Left(176, 300);
    EXPECT_EQ(canvas.TakeDirtyRect(), QRect(174, 300, 4, 4));  // ...only the marker's box (0, 45)
}

TEST_F(MouseEditing, RightPressDeletesTheLatestPointWithinOneUnitKeepingTheOrder) {
    for (int x : {20, 40, 60, 80}) Left(176 + x * 448 / 100 + 1, 300);
    Left(176 + 41 * 448 / 100 + 1, 300);  // (41, 45), next to (40, 45) and entered later
    ASSERT_EQ(Entries(s), (Points{{20, 45}, {40, 45}, {60, 45}, {80, 45}, {41, 45}}));

    Right(176 + 40 * 448 / 100 + 2, 300);  // both qualify: the later one goes
    EXPECT_EQ(Entries(s), (Points{{20, 45}, {40, 45}, {60, 45}, {80, 45}}));
    Right(176 + 38 * 448 / 100 + 2, 300);  // two units from (40, 45): nothing
    EXPECT_EQ(Entries(s).size(), 4u);
    Right(176 + 39 * 448 / 100 + 2, 300);  // one unit away on x: (40, 45) goes
    EXPECT_EQ(Entries(s), (Points{{20, 45}, {60, 45}, {80, 45}}));
    Right(176 + 80 * 448 / 100 + 2, ToScreenY(g, 46) - 1);  // the last entry, one unit up
    EXPECT_EQ(Entries(s), (Points{{20, 45}, {60, 45}}));
    EXPECT_EQ(s.PointX[3], 80);  // the stale entry stays; only the count moved
}

TEST_F(MouseEditing, RightPressesReachOneUnitOnEitherSideOfBothAxesAndNoFurther) {
    const struct {
        int dx, dy;  // data units from the point to the press
        bool deletes;
    } presses[] = {
        {1, 0, true},  {-1, 0, true},  {0, 1, true},    {0, -1, true},
        {1, 1, true},  {-1, -1, true}, {1, -1, true},   {-1, 1, true},
        {2, 0, false}, {-2, 0, false}, {0, 2, false},   {0, -2, false},
        {2, 1, false}, {1, -2, false}, {-2, -1, false}, {-1, 2, false},
    };
    const Point p{60, 45};
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message() << "press at " << press.dx << ", " << press.dy);
        s.Empty();
        s.Append(p.X, p.Y);
        // The pixel just inside each grid position's unit, as a press there lands.
        Right(ToScreenX(g, p.X + press.dx) + 1, ToScreenY(g, p.Y + press.dy) - 1);
        EXPECT_EQ(s.PointCount, press.deletes ? 0 : 1);
    }
}

TEST_F(MouseEditing, ErasingInWhiteCutsTheOutlineUntilTheNextRedraw) {
    Left(176, 300);  // (0, 45), on the left edge
    Right(176, 300);
    EXPECT_TRUE(Entries(s).empty());
    const int y = ToScreenY(g, 45);
    EXPECT_EQ(canvas.Pixel(176, y), clWhite);  // a gap in the black outline
    EXPECT_EQ(canvas.Pixel(176, y - 3), clBlack);
    EXPECT_EQ(canvas.Pixel(174, y), clWhite);
}

TEST_F(MouseEditing, AFullSetTakesNoThousandAndFirstPoint) {
    for (int i = 0; i < MaxPoints; ++i) s.Append(i % 100, i / 100);  // (0..99, 0..9)
    Left(400, 280);  // (50, 50) is new, but there is no room
    EXPECT_EQ(s.PointCount, MaxPoints);
    EXPECT_EQ(canvas.Pixel(400, 280), clWhite);  // and no marker pretends otherwise
    // Deleting still works. Near (0, 0) are entries 1 (0, 0), 2 (1, 0), 101 (0, 1) and
    // 102 (1, 1): the last of them goes and (2, 1) moves down into its place.
    Right(176, 504);
    EXPECT_EQ(s.PointCount, MaxPoints - 1);
    EXPECT_EQ(std::make_pair(s.PointX[101], s.PointY[101]), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(s.PointX[102], s.PointY[102]), std::make_pair(2, 1));
}

TEST_F(MouseEditing, PointsFarOutsideFromAFileNeitherMatchNorOverflow) {
    s.Append(INT32_MAX, INT32_MIN);
    s.Append(INT32_MIN, INT32_MAX);
    Right(400, 280);
    EXPECT_EQ(s.PointCount, 2);
    Left(400, 280);
    EXPECT_EQ(Entries(s).back(), (std::pair<int, int>{50, 50}));
}
