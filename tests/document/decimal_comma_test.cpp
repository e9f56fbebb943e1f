// The caption under a system locale whose decimal symbol is a comma. The locale is chosen
// before the application starts, as a user's session would.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "document/calc_picture.h"
#include "document/layout.h"
#include "program/decimal_symbol.h"
#include "support/pixels.h"
#include "support/point_sets.h"

TEST(DecimalComma, IsTheSystemDecimalSymbol) {
    EXPECT_EQ(SystemDecimalSymbol(), ",");
}

TEST(DecimalComma, WritesTheCaptionNumbersWithIt) {
    Canvas canvas(800, 561);
    PlotGeometry g;
    LayOutPlot(canvas, g);
    const PointSet points = SetOf({{10, 20}, {20, 30}, {30, 50}});
    DrawCalcPicture(canvas, g, PointsInUse(points), SystemDecimalSymbol());

    // Sums of squares 200 and 466.67 with a cross sum of 300 give r = 300 / sqrt(93333) = 0.98198,
    // and 0.96429 squared.
    const std::string text = "相関係数 = 0,98198    決定係数 = 0,96429";
    Canvas expected(800, 561);
    expected.Pen.Color = clWhite;
    expected.Rectangle(0, 0, 800, 561);
    // A third of the margin, (280 - 224) / 3, is 18; half of that is the gap of 9 above the text.
    expected.Font.Height = 18;
    expected.Brush.Style = bsClear;
    expected.TextOut(g.CenterX - expected.TextWidth(text) / 2, g.FrameBottom + 9, text);
    // Starting below the square leaves out its outline, markers and line, which expected lacks.
    EXPECT_EQ(CountDifferent(canvas, expected, QRect(0, g.FrameBottom + 2, 800, 561)), 0);
}

int main(int argc, char** argv) {
    // LC_ALL outranks LANG and the other LC_ variables, so the caller's settings cannot change the
    // symbol.
    qputenv("LC_ALL", "de_DE.UTF-8");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
