#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/window/form1.h"
#include "core/conversions.h"
#include "document/calc_picture.h"
#include "program/decimal_symbol.h"
#include "support/pixels.h"
#include "support/shown_form.h"

namespace {

class CalcButtonTest : public ShownFormTest {
  protected:
    CalcButtonTest() { QTest::mouseClick(form.GOButton, Qt::LeftButton); }

    // A pixel just inside the grid cell of (x, y), where a press converts to that point.
    QPoint PixelFor(int x, int y) const {
        const PlotGeometry& g = form.Geometry();
        const int side = g.FrameRight - g.FrameLeft;
        return {g.FrameLeft + x * side / 100 + 1, g.FrameBottom - y * side / 100 - 1};
    }
    void AddPoint(int x, int y) {
        QTest::mousePress(form.Plot, Qt::LeftButton, {}, PixelFor(x, y));
    }
    void PressCalc() { QTest::mouseClick(form.CalcButton, Qt::LeftButton); }
    // Three points whose line runs from data (0, 3) to data (64, 100), then Calc.
    void AddThreePointsAndPressCalc() {
        AddPoint(10, 20);
        AddPoint(20, 30);
        AddPoint(30, 50);
        ASSERT_EQ(form.Points().PointCount, 3);
        PressCalc();
    }
    void DeletePoint(int x, int y) {
        QTest::mousePress(form.Plot, Qt::RightButton, {}, PixelFor(x, y));
    }

    QPoint ScreenOf(int x, int y) const {
        return {ToScreenX(form.Geometry(), x), ToScreenY(form.Geometry(), y)};
    }

    bool RedNear(QPoint p) const {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (form.FormCanvas().Pixel(p.x() + dx, p.y() + dy) == clRed) return true;
            }
        }
        return false;
    }

    // The picture the Calc routine draws for the window's points on a canvas of its own.
    QImage CalcPictureOfTheSamePoints() const {
        Canvas own(form.FormCanvas().ClientWidth(), form.FormCanvas().ClientHeight());
        DrawCalcPicture(own, form.Geometry(), PointsInUse(form.Points()), SystemDecimalSymbol());
        return own.Image();
    }
};

}  // namespace

TEST_F(CalcButtonTest, WithoutPointsReportsTheInvalidOperationAndLeavesThePicture) {
    const QImage before = form.FormCanvas().Image().copy();
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "不正な浮動小数点数演算命令");
    EXPECT_TRUE(form.FormCanvas().Image() == before);
    // Clear empties the set again: the same report, and the window goes on.
    QTest::mouseClick(form.ClearButton, Qt::LeftButton);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(CalcButtonTest, DrawsTheLineAndTheCaptionForClickedPoints) {
    AddThreePointsAndPressCalc();
    EXPECT_TRUE(messages.empty());

    // The line runs from data (0, 3) to data (64, 100).
    EXPECT_TRUE(RedNear(ScreenOf(0, 3)));
    EXPECT_TRUE(RedNear(ScreenOf(64, 100)));
    EXPECT_FALSE(RedNear(ScreenOf(70, 100)));

    // The caption: black ink centred on the window's centre line, about half a character
    // height below the square.
    const PlotGeometry& g = form.Geometry();
    const int m = std::min(g.CenterX, g.CenterY);
    const int h = (m - g.HalfSide) / 3;
    const Canvas& c = form.FormCanvas();
    const QRect ink =
        BoundsOf(c, clBlack, QRect(0, g.FrameBottom + 2, c.ClientWidth(), c.ClientHeight()));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), g.CenterX, 3);
    EXPECT_GE(ink.top(), g.FrameBottom + h / 2);
    EXPECT_LE(ink.bottom(), g.FrameBottom + h / 2 + h);

    // The window shows the canvas, and the canvas is the Calc picture of its points.
    const QImage shown = form.grab().toImage();
    EXPECT_TRUE(form.FormCanvas().Image() == CalcPictureOfTheSamePoints());
    EXPECT_EQ(FromQColor(shown.pixelColor(ink.center())),
              form.FormCanvas().Pixel(ink.center().x(), ink.center().y()));
    EXPECT_EQ(FromQColor(shown.pixelColor(g.FrameLeft, g.CenterY)), clBlack);
}

TEST_F(CalcButtonTest, AfterAMouseEditCalcDrawsTheUpdatedResult) {
    AddThreePointsAndPressCalc();
    const QImage first = form.FormCanvas().Image().copy();

    AddPoint(90, 10);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    EXPECT_FALSE(form.FormCanvas().Image() == first);
    EXPECT_TRUE(form.FormCanvas().Image() == CalcPictureOfTheSamePoints());
    EXPECT_FALSE(RedNear(ScreenOf(64, 100)));

    // Deleting the new point again brings the first picture back.
    DeletePoint(90, 10);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    EXPECT_TRUE(form.FormCanvas().Image() == first);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalcButtonTest, ASetWithoutALineKeepsTheEarlierResultOnScreen) {
    AddThreePointsAndPressCalc();
    const QImage result = form.FormCanvas().Image().copy();
    // Down to a single x value: no line.
    DeletePoint(20, 30);
    DeletePoint(30, 50);
    ASSERT_EQ(form.Points().PointCount, 1);
    const QImage edited = form.FormCanvas().Image().copy();
    EXPECT_FALSE(edited == result);  // the two markers are erased
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "不正な浮動小数点数演算命令");
    EXPECT_TRUE(form.FormCanvas().Image() == edited);
}
