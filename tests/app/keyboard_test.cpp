// The plot and the buttons with keys alone: the grid cursor, adding and deleting at it,
// where the focus goes, and what assistive technology is told.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/window/form1.h"
#include "core/conversions.h"
#include "support/pixels.h"
#include "support/point_sets.h"
#include "support/shown_form.h"

namespace {

// Drives the form through key clicks sent to the focused widget, then checks the plot's grid
// cursor, the entered points, the last announcement, the focus and the pixels. The fixture's
// constructor activates the window and presses GO, so a test starts with the plot focused and the
// cursor at (50, 50). Two pictures are told apart throughout: the grabbed window, which includes
// the cursor's rings, and the form's canvas, which does not. Keys act where the cursor stands, so
// the expected points follow from the moves made before them.
class KeyboardTest : public ShownFormTest {
  protected:
    // The window must be active before a key is sent, since Key relies on the application having a
    // focus widget. The check is EXPECT because ASSERT returns from its function and cannot be
    // used in a constructor.
    KeyboardTest() {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.GOButton->setFocus();
        QTest::keyClick(form.GOButton, Qt::Key_Space);
    }

    // Looks the focus up for each click, so a key follows the focus when an earlier one has moved
    // it. Some widget must have the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Gives the pixel of the grid position itself. Mouse presses add (1, -1) to it to land just
    // inside the cell, right and up, because screen y grows downwards.
    QPoint ScreenOf(Point p) {
        return {ToScreenX(form.Geometry(), p.X), ToScreenY(form.Geometry(), p.Y)};
    }

    // Keeps the order in which Traverse visits the points, so comparisons with the result depend
    // on order.
    Points Entries() {
        Points out;
        Traverse(form.Points(), [&](std::int32_t x, std::int32_t y) { out.emplace_back(x, y); });
        return out;
    }

    // The window as the screen shows it.
    QImage Shown() { return form.grab().toImage(); }
};

}  // namespace

TEST_F(KeyboardTest, GOLeavesTheFocusOnThePlotWithTheCursorInTheMiddle) {
    EXPECT_EQ(QApplication::focusWidget(), form.Plot);
    EXPECT_EQ(form.Plot->Cursor(), (Point{50, 50}));
    const QPoint centre = ScreenOf({50, 50});
    const QImage shown = Shown();
    // The cursor's black outer ring and white inner ring on the white plot, shown only.
    EXPECT_EQ(FromQColor(shown.pixelColor(centre + QPoint(-6, 0))), clBlack);
    // The ring is sampled 6 pixels to the left but 5 to the right, as it does not lie evenly about
    // the centre pixel.
    EXPECT_EQ(FromQColor(shown.pixelColor(centre + QPoint(5, 0))), clBlack);
    EXPECT_EQ(FromQColor(shown.pixelColor(centre + QPoint(0, -6))), clBlack);
    EXPECT_EQ(form.FormCanvas().Pixel(centre.x() - 6, centre.y()), clWhite);
    // Without the focus the screen shows exactly the picture.
    form.ExitButton->setFocus();
    const QImage unfocused = Shown();
    int different = 0;
    // Starts at row 30 to leave out the buttons, which are in the grab but not on the canvas.
    for (int y = 30; y < form.FormCanvas().ClientHeight(); ++y) {
        for (int x = 0; x < form.FormCanvas().ClientWidth(); ++x) {
            different += FromQColor(unfocused.pixelColor(x, y)) != form.FormCanvas().Pixel(x, y);
        }
    }
    EXPECT_EQ(different, 0);
}

TEST_F(KeyboardTest, ArrowsMoveTheCursorByOneShiftArrowsByTenWithinTheSquare) {
    // The rows form one walk from (50, 50): each starts where the one before ended, so adding or
    // removing a row changes what later rows must expect.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Point after;
        // Presses made before the position is checked. Four Shift+Left from x 41 give 41 - 40 = 1,
        // and the next row's single press stops at 0 instead of -9.
        int times = 1;
    } steps[] = {
        {Qt::Key_Right, {}, {51, 50}},
        {Qt::Key_Up, {}, {51, 51}},
        {Qt::Key_Up, Qt::ShiftModifier, {51, 61}},
        {Qt::Key_Left, Qt::ShiftModifier, {41, 61}},
        {Qt::Key_Down, {}, {41, 60}},
        {Qt::Key_Up, Qt::ShiftModifier, {41, 70}},
        {Qt::Key_Up, Qt::ShiftModifier, {41, 80}},
        {Qt::Key_Up, Qt::ShiftModifier, {41, 90}},
        {Qt::Key_Up, Qt::ShiftModifier, {41, 100}},
        {Qt::Key_Up, Qt::ShiftModifier, {41, 100}},  // clamped at the top
        {Qt::Key_Up, {}, {41, 100}},
        {Qt::Key_Left, Qt::ShiftModifier, {1, 100}, 4},
        {Qt::Key_Left, Qt::ShiftModifier, {0, 100}},  // clamped at the left
        {Qt::Key_Left, Qt::ShiftModifier, {0, 100}},
        {Qt::Key_Left, {}, {0, 100}},
        {Qt::Key_Down, Qt::ShiftModifier, {0, 10}, 9},
        {Qt::Key_Down, {}, {0, 9}},
        {Qt::Key_Down, Qt::ShiftModifier, {0, 0}},  // clamped at the bottom
        {Qt::Key_Down, Qt::ShiftModifier, {0, 0}},
        {Qt::Key_Down, {}, {0, 0}},
        {Qt::Key_Right, Qt::ShiftModifier, {90, 0}, 9},
        {Qt::Key_Right, {}, {91, 0}},
        {Qt::Key_Right, Qt::ShiftModifier, {100, 0}},  // clamped at the right
        {Qt::Key_Right, Qt::ShiftModifier, {100, 0}},
        {Qt::Key_Right, {}, {100, 0}},
        {Qt::Key_Left, {}, {99, 0}},
        {Qt::Key_Right, {}, {100, 0}},
        {Qt::Key_Up, {}, {100, 1}},
        {Qt::Key_Down, {}, {100, 0}},
    };
    for (const auto& step : steps) {
        // The subtraction gives the row's index, which works only because the loop variable is a
        // reference into the array.
        SCOPED_TRACE(testing::Message() << "step " << &step - steps << ", to x " << step.after.X
                                        << ", y " << step.after.Y);
        for (int i = 0; i < step.times; ++i) Key(step.key, step.modifiers);
        EXPECT_EQ(form.Plot->Cursor(), step.after);
        EXPECT_EQ(form.Plot->LastAnnouncement(),
                  QStringLiteral("x %1, y %2").arg(step.after.X).arg(step.after.Y));
    }
    EXPECT_EQ(form.Points().PointCount, 0);  // moving adds nothing

    // The corner the cursor reached takes a point as any other grid position does.
    Key(Qt::Key_Space);
    EXPECT_EQ(Entries(), (Points{{100, 0}}));
    EXPECT_EQ(form.Plot->LastAnnouncement(), "Point added at x 100, y 0. 1 point");
    const QPoint corner = ScreenOf({100, 0});
    // Read from the canvas, since in the grabbed window the cursor's rings lie around the same
    // spot.
    EXPECT_EQ(form.FormCanvas().Pixel(corner.x(), corner.y()), clBlue);
}

TEST_F(KeyboardTest, SpaceAndReturnAddAsALeftPressThereWouldAndDrawTheSameMarker) {
    Key(Qt::Key_Space);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);  // already there: nothing more
    EXPECT_EQ(Entries(), (Points{{50, 50}, {60, 50}}));
    EXPECT_EQ(form.Plot->LastAnnouncement(), "Point already at x 60, y 50. 2 points");
    Key(Qt::Key_Left, Qt::ShiftModifier);
    // Arriving on an entered point adds "point here" to the position that a plain move announces.
    EXPECT_EQ(form.Plot->LastAnnouncement(), "x 50, y 50, point here");

    // The same two points pressed with the mouse in a second window draw the same picture.
    std::vector<std::string> otherMessages;
    ScriptedFileChooser::Script otherDialogs;
    // The lists are declared before the window because its host is given pointers to them; they
    // are therefore destroyed after it.
    TForm1 mouse(std::make_unique<RecordingHost>(&otherMessages, &otherDialogs));
    mouse.resize(form.size());
    mouse.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mouse));
    mouse.GOButton->click();
    // ScreenOf works from the first window's geometry, so its pixels fit the second window only
    // while both have the same size.
    ASSERT_EQ(mouse.size(), form.size());
    for (Point p : {Point{50, 50}, Point{60, 50}}) {
        QTest::mousePress(mouse.Plot, Qt::LeftButton, {}, ScreenOf(p) + QPoint(1, -1));
    }
    // Compares canvases, not grabs, so the cursor and the focus play no part in the result.
    EXPECT_EQ(CountDifferent(form.FormCanvas(), mouse.FormCanvas().Image()), 0);
}

TEST_F(KeyboardTest, DeleteAndBackspaceDeleteAsARightPressThereWould) {
    Key(Qt::Key_Space);  // (50, 50)
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);  // (51, 50)
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Space);                    // (61, 50)
    Key(Qt::Key_Left, Qt::ShiftModifier);  // (51, 50): both neighbours within a unit
    Key(Qt::Key_Delete);
    EXPECT_EQ(Entries(), (Points{{50, 50}, {61, 50}}));  // the one entered last
    EXPECT_EQ(form.Plot->LastAnnouncement(), "Point deleted at x 51, y 50. 2 points");
    EXPECT_EQ(form.FormCanvas().Pixel(ScreenOf({51, 50}).x(), ScreenOf({51, 50}).y()), clWhite);
    // The cursor is still at (51, 50). This press takes (50, 50), one unit away; the next finds
    // only (61, 50), ten units away, and deletes nothing.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Entries(), (Points{{61, 50}}));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Entries(), (Points{{61, 50}}));
    EXPECT_EQ(form.Plot->LastAnnouncement(), "No point near x 51, y 50. 1 point");
}

TEST_F(KeyboardTest, AFullSetTakesNoPointFromTheKeyboard) {
    // Fills the set with distinct points, as a repeated one would not be added: i = 0 gives (0, 0)
    // and i = 999 gives (99, 9). Rows from y 10 up stay free.
    for (int i = 0; i < MaxPoints; ++i) {
        form.FormMouseDown(TMouseButton::mbLeft, ToScreenX(form.Geometry(), i % 100) + 1,
                           ToScreenY(form.Geometry(), i / 100) - 1);
    }
    ASSERT_EQ(form.Points().PointCount, MaxPoints);
    form.Plot->setFocus();
    Key(Qt::Key_Up, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);  // (50, 70): no point there yet
    Key(Qt::Key_Space);
    EXPECT_EQ(form.Points().PointCount, MaxPoints);
    EXPECT_EQ(form.Plot->LastAnnouncement(), "No point added, the set is full. 1000 points");
}

TEST_F(KeyboardTest, ALeftPressMovesTheCursorThere) {
    QTest::mousePress(form.Plot, Qt::LeftButton, {}, ScreenOf({20, 30}) + QPoint(1, -1));
    EXPECT_EQ(form.Plot->Cursor(), (Point{20, 30}));
    EXPECT_EQ(form.Plot->LastAnnouncement(), "Point added at x 20, y 30. 1 point");
    // Off the square the cursor stays.
    QTest::mousePress(form.Plot, Qt::LeftButton, {}, QPoint(2, form.height() - 2));
    EXPECT_EQ(form.Plot->Cursor(), (Point{20, 30}));
}

TEST_F(KeyboardTest, CalcIsAnnouncedWithoutMovingTheFocus) {
    // Enters (60, 60), (70, 70) and (80, 80); the step right after the loop adds (81, 80), so the
    // points are not all on one line.
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Up, Qt::ShiftModifier);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Key(Qt::Key_Space);
    }
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    form.CalcButton->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), form.CalcButton);
    // The label with its spaces and equals sign is 7 characters long, so the number after it is
    // not compared.
    EXPECT_EQ(form.Plot->LastAnnouncement().left(7), QStringLiteral("相関係数 = "));
    // Return presses the focused button as Space does.
    form.ClearButton->setFocus();
    Key(Qt::Key_Return);
    // The press may take effect after the key click has returned, hence the wait of up to two
    // seconds. Clear hands the focus to the plot, whereas Calc kept it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Points().PointCount == 0; }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), form.Plot);
}

TEST_F(KeyboardTest, AClosedErrorBoxLeavesTheFocusOnThePlot) {
    Key(Qt::Key_Space);
    form.CalcButton->setFocus();
    Key(Qt::Key_Space);  // one point: no line, an error box
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), form.Plot);
    // Tab goes round the enabled buttons and the plot.
    std::vector<QWidget*> visited;
    // Records the focus before each Tab, so the first entry is the starting widget and the seventh
    // shows the round of six closing.
    for (int i = 0; i < 7; ++i) {
        visited.push_back(QApplication::focusWidget());
        Key(Qt::Key_Tab);
    }
    EXPECT_EQ(visited,
              (std::vector<QWidget*>{form.Plot, form.ExitButton, form.ClearButton, form.RdButton,
                                     form.WrButton, form.CalcButton, form.Plot}));
}
