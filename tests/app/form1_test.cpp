/*
 * Drives the form with simulated mouse events and checks the widgets, the point table and the
 * canvas pixels. GO is the gate: it maximises the window, lays out the square and enables the five
 * action buttons, and until then presses on the plot are ignored. Tests of later behaviour
 * therefore click it first. Positions are worked out from the form's Geometry with ToScreenX and
 * ToScreenY, so they fit whatever size the maximised window gets. Some tests also grab the window,
 * to show that what is on the screen is what the canvas holds.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/window/form1.h"
#include "core/conversions.h"
#include "support/pixels.h"
#include "support/shown_form.h"

namespace {

class Form1Test : public ShownFormTest {
  protected:
    // Listed from left to right. The captions, the positions and the tab order are all checked
    // against this order.
    std::vector<QPushButton*> ActionButtons() {
        return {form.ExitButton, form.ClearButton, form.RdButton, form.WrButton, form.CalcButton};
    }

    // Every client pixel is white except the square's one-pixel black outline.
    void ExpectEmptySquare() {
        const PlotGeometry& g = form.Geometry();
        const Canvas& c = form.FormCanvas();
        // The canvas has to cover the whole client area first, or stray pixels outside it would go
        // uncounted.
        ASSERT_EQ(c.ClientWidth(), form.width());
        ASSERT_EQ(c.ClientHeight(), form.height());
        // FrameRight and FrameBottom lie one past the outline, while a QRect made from two corners
        // includes both, hence the - 1. A frame from 10 to 20 has its last pixel at 19.
        const QRect square(QPoint(g.FrameLeft, g.FrameTop),
                           QPoint(g.FrameRight - 1, g.FrameBottom - 1));
        EXPECT_EQ(CountOffOutline(c, square, clBlack, clWhite), 0);
    }
};

}  // namespace

TEST_F(Form1Test, StartsSmallWithThePromptAndOnlyGOEnabled) {
    EXPECT_EQ(form.windowTitle(), "Trelmo");
    EXPECT_EQ(form.size(), QSize(390, 237));
    EXPECT_TRUE(form.GOButton->isEnabled());
    EXPECT_TRUE(form.GOButton->isVisible());
    EXPECT_TRUE(form.Label1->isVisible());
    EXPECT_EQ(form.Label1->text(), "GOボタンをクリックして下さい");
    EXPECT_EQ(form.Label1->pos(), QPoint(104, 56));
    EXPECT_EQ(form.GOButton->geometry(), QRect(144, 104, 75, 25));
    const char* captions[] = {"Exit", "Clear", "Read", "Store", "Calc"};
    int left = 0;
    for (QPushButton* b : ActionButtons()) {
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        // Buttons are 75 wide and start 80 apart, so left runs 0, 80, 160, 240, 320 and left / 80
        // gives the index 0 to 4.
        EXPECT_EQ(b->text(), captions[left / 80]);
        EXPECT_EQ(b->geometry(), QRect(left, 0, 75, 25));
        left += 80;
    }
    // Tab order: GO, then the five from left to right.
    QWidget* w = form.GOButton;
    for (QPushButton* b : ActionButtons()) {
        w = w->nextInFocusChain();
        EXPECT_EQ(w, b);
    }
    const PlotGeometry& g = form.Geometry();
    // A half side of 0 means that no square has been laid out yet.
    EXPECT_EQ(g.HalfSide, 0);
    EXPECT_EQ(form.Points().PointCount, 0);
    EXPECT_EQ(form.FormCanvas().Pixel(300, 200), clBtnFace);
}

TEST_F(Form1Test, GOMaximisesHidesThePromptAndDrawsTheEmptySquare) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_GT(form.width(), 390);
    EXPECT_FALSE(form.Label1->isVisible());
    EXPECT_FALSE(form.GOButton->isVisible());
    for (QPushButton* b : ActionButtons()) EXPECT_TRUE(b->isEnabled());

    const PlotGeometry& g = form.Geometry();
    EXPECT_EQ(g.CenterX, form.width() / 2);
    EXPECT_EQ(g.CenterY, form.height() / 2);
    // The square takes 80 percent of the shorter half. In a client area of 1000 by 700 the halves
    // are 500 and 350, and 350 * 0.8 gives a half side of 280.
    EXPECT_EQ(g.HalfSide, std::lround(std::min(form.width() / 2, form.height() / 2) * 0.8));
    ExpectEmptySquare();
    EXPECT_TRUE(messages.empty());

    // What is on the screen is the canvas.
    const QImage shown = form.grab().toImage();
    // The middle of the left edge is on the outline, and the centre is inside it.
    EXPECT_EQ(FromQColor(shown.pixelColor(g.FrameLeft, g.CenterY)), clBlack);
    EXPECT_EQ(FromQColor(shown.pixelColor(g.CenterX, g.CenterY)), clWhite);
}

TEST_F(Form1Test, ClearLaysOutAgainOnARestoredWindow) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    // Restored and resized so that the old layout no longer fits. The centre checked below is
    // right only if Clear maximises first and then measures the window.
    form.setWindowState(Qt::WindowNoState);
    form.resize(500, 400);
    QTest::qWait(50);
    QTest::mouseClick(form.ClearButton, Qt::LeftButton);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.Geometry().CenterX, form.width() / 2);
    ExpectEmptySquare();
}

TEST_F(Form1Test, ExitClosesTheWindow) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    QTest::mouseClick(form.ExitButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Test, PressesBeforeGODoNothing) {
    // Both places are clear of the buttons and the prompt, so the presses do reach the plot.
    QTest::mousePress(form.Plot, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mousePress(form.Plot, Qt::RightButton, {}, QPoint(0, 200));
    EXPECT_EQ(form.Points().PointCount, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.FormCanvas().Pixel(300, 200), clBtnFace);
}

TEST_F(Form1Test, MousePressesOnTheFormAddAndDeletePoints) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    const PlotGeometry& g = form.Geometry();
    const Canvas& c = form.FormCanvas();
    // Gives the pixel of a point in plot units; the tests add small offsets to it, as a hand would
    // not hit it exactly.
    auto at = [&](int x, int y) { return QPoint(ToScreenX(g, x), ToScreenY(g, y)); };

    // The offset of 2, -1 pixels still falls to x 30, as the table shows below.
    QTest::mousePress(form.Plot, Qt::LeftButton, {}, at(30, 40) + QPoint(2, -1));
    QTest::mousePress(form.Plot, Qt::LeftButton, {}, at(31, 40) + QPoint(1, -1));
    QTest::mousePress(form.Plot, Qt::LeftButton, {}, at(0, 40) + QPoint(0, -1));  // on the outline
    QTest::mousePress(form.Plot, Qt::MiddleButton, {}, at(30, 40));
    // Four presses but three points: the middle button adds nothing.
    ASSERT_EQ(form.Points().PointCount, 3);
    // The table counts from 1, in the order the points were added.
    EXPECT_EQ(form.Points().PointX[1], 30);
    EXPECT_EQ(form.Points().PointX[2], 31);
    EXPECT_EQ(c.Pixel(at(30, 40).x() - 2, at(30, 40).y() - 1), clBlue);
    EXPECT_EQ(c.Pixel(at(0, 40).x(), at(0, 40).y()), clBlue);

    // A right double-click near both neighbours deletes both, the later one first. The
    // window system sends press, release, then the double-click in place of a press.
    const QPoint between = at(30, 40) + QPoint(2, -1);
    QTest::mouseClick(form.Plot, Qt::RightButton, {}, between);
    QTest::mouseDClick(form.Plot, Qt::RightButton, {}, between);
    // The click removes 31 and the double-click 30. The point with x 0, added third, moves up to
    // slot 1, so the table has no holes.
    EXPECT_EQ(form.Points().PointCount, 1);
    EXPECT_EQ(form.Points().PointX[1], 0);
    EXPECT_EQ(c.Pixel(at(30, 40).x() - 1, at(30, 40).y() - 1), clWhite);

    // Deleting the point on the outline leaves a gap in it until the next full redraw.
    QTest::mousePress(form.Plot, Qt::RightButton, {}, at(0, 40) + QPoint(0, -1));
    EXPECT_EQ(form.Points().PointCount, 0);
    EXPECT_EQ(c.Pixel(g.FrameLeft, at(0, 40).y()), clWhite);
    // Four pixels further down the outline is still black: the gap is no longer than the marker
    // was.
    EXPECT_EQ(c.Pixel(g.FrameLeft, at(0, 40).y() + 4), clBlack);
    EXPECT_TRUE(messages.empty());

    // What the screen shows is the canvas.
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(FromQColor(shown.pixelColor(g.FrameLeft, at(0, 40).y())), clWhite);
}

TEST_F(Form1Test, ShrinkingTheWindowAndGrowingItAgainShowsTheWholeLastPicture) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    const PlotGeometry& g = form.Geometry();
    for (auto [x, y] : {std::pair{10, 20}, {20, 30}, {90, 80}}) {
        QTest::mousePress(form.Plot, Qt::LeftButton, {},
                          QPoint(ToScreenX(g, x) + 1, ToScreenY(g, y) - 1));
    }
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_TRUE(messages.empty());
    const QSize full = form.size();
    // Taken at full size with the markers and the calculated line on it, as a copy that later
    // drawing cannot change.
    const QImage before = form.FormCanvas().Image().copy();

    form.setWindowState(Qt::WindowNoState);
    form.resize(390, 237);
    // A resize may take effect only later, so the test waits for it; otherwise the window might
    // never really have been small.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(390, 237); }));
    // Grown by resizing alone. GO, Clear or Read would maximise the window too, but would start a
    // fresh plot and hide a lost picture.
    form.resize(full);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == full; }));
    // Nothing drawn since: the markers far outside the small window, the line and the
    // caption are all back, and the screen shows them.
    EXPECT_EQ(form.FormCanvas().Image(), before);
    const QImage shown = form.grab().toImage();
    const QPoint far(ToScreenX(g, 90), ToScreenY(g, 80));
    EXPECT_EQ(FromQColor(shown.pixelColor(far + QPoint(-1, -1))), clBlue);
}
