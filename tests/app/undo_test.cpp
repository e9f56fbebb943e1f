// Undo and redo in the window: each kind of step, the picture it leaves (held against a
// second window that gets the acts that picture stands for), what is heard, and where the
// keys do nothing.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/window/form1.h"
#include "core/conversions.h"
#include "support/form_waits.h"
#include "support/point_sets.h"
#include "support/recorders.h"
#include "support/shown_form.h"
#include "support/temp_folder.h"
#include "system/point_file_io.h"

namespace {

// A window of its own, driven by mouse, buttons and keys as a person does.
struct Window {
    // The references point into the fixture, which must outlive this struct; nothing here is
    // owned.
    std::vector<std::string>& messages;
    ScriptedFileChooser::Script& dialogs;
    TForm1& form;

    void GO() { QTest::mouseClick(form.GOButton, Qt::LeftButton); }
    void Clear() { QTest::mouseClick(form.ClearButton, Qt::LeftButton); }
    void Calc() { QTest::mouseClick(form.CalcButton, Qt::LeftButton); }
    // The answer must be queued before the click that opens the chooser; nullopt is a cancelled
    // dialog. Waiting for the end lets a test look at the finished set and picture straight away.
    void Read(const std::optional<std::string>& answer) {
        dialogs.answers.push_back(answer);
        QTest::mouseClick(form.RdButton, Qt::LeftButton);
        EXPECT_TRUE(WaitForReadEnd(form));
    }
    // A press just inside the grid cell of p, where it converts to p.
    void Press(Qt::MouseButton button, Point p) {
        // The geometry is fetched for each press, so the point is converted with the scale in
        // force at that moment.
        const PlotGeometry& g = form.Geometry();
        QTest::mousePress(form.Plot, button, {},
                          QPoint(ToScreenX(g, p.X) + 1, ToScreenY(g, p.Y) - 1));
    }
    // The key goes to the widget with the application's focus, whichever window that is in, not to
    // this struct's form. Keys are therefore used only through a, whose form the fixture
    // activates; b gets mouse presses and button clicks.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // Lists the points in the order of traversal, so comparing with it checks their order as well
    // as their values.
    Points Entries() const {
        Points out;
        Traverse(form.Points(), [&](std::int32_t x, std::int32_t y) { out.emplace_back(x, y); });
        return out;
    }
    // A copy of its own, so a picture kept from before a step can be compared after further
    // drawing.
    QImage Picture() const { return form.FormCanvas().Image().copy(); }
    QString Heard() const { return form.Plot->LastAnnouncement(); }
};

class UndoTest : public ShownFormTest {
  protected:
    UndoTest() : other(std::make_unique<RecordingHost>(&otherMessages, &otherDialogs)) {
        other.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&other));
        // The keys follow the focus, so form must be the active window again after the second one
        // has been shown.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // A point file holding the points.
    std::string FileOf(const Points& points, const char* name) {
        const std::string path = folder / name;
        StorePointFile(path, ListOf(points));
        return path;
    }

    // The order of these members matters: other's host is given pointers to the messages and
    // dialogs, and a and b refer to the forms, so each is declared after what it uses.
    std::vector<std::string> otherMessages;
    ScriptedFileChooser::Script otherDialogs;
    TForm1 other;
    Window a{messages, dialogs, form};
    Window b{otherMessages, otherDialogs, other};
    TempFolder folder;
};

// Well apart and with different x values: a right press at one finds no other, and Calc has a line
// to draw.
const Point kP{30, 40}, kQ{70, 20}, kR{55, 85};

}  // namespace

TEST_F(UndoTest, AnUndoneAddIsThatAddErasedAsARightPressErasesItAndRedoDrawsItAgain) {
    a.GO();
    a.Press(Qt::LeftButton, kP);
    a.Press(Qt::LeftButton, kQ);
    a.Undo();
    EXPECT_EQ(a.Entries(), (Points{{30, 40}}));
    EXPECT_EQ(a.Heard(), "Undone: point added at x 70, y 20. 1 point");

    // b draws kQ and erases it with a right press, so the undo is held to what erasing leaves on
    // the plot, not to a plot that never had kQ.
    b.GO();
    b.Press(Qt::LeftButton, kP);
    b.Press(Qt::LeftButton, kQ);
    b.Press(Qt::RightButton, kQ);
    EXPECT_EQ(a.Picture(), b.Picture());

    a.Redo();
    b.Press(Qt::LeftButton, kQ);
    EXPECT_EQ(a.Entries(), (Points{{30, 40}, {70, 20}}));
    EXPECT_EQ(a.Picture(), b.Picture());
    EXPECT_EQ(a.Heard(), "Redone: point added at x 70, y 20. 2 points");
}

TEST_F(UndoTest, AnUndoneDeleteDrawsTheMarkerAgainAndPutsThePointBackInItsPlace) {
    a.GO();
    for (Point p : {kP, kQ, kR}) a.Press(Qt::LeftButton, p);
    // Both pictures come from a itself, so undo and redo must bring back the very pixels seen
    // before and after the delete.
    const QImage beforeDelete = a.Picture();
    a.Press(Qt::RightButton, kQ);
    const QImage afterDelete = a.Picture();
    a.Undo();
    // Entered second, so a right press near two of them still takes the later one.
    EXPECT_EQ(a.Entries(), (Points{{30, 40}, {70, 20}, {55, 85}}));
    EXPECT_EQ(a.Picture(), beforeDelete);
    EXPECT_EQ(a.Heard(), "Undone: point deleted at x 70, y 20. 3 points");
    a.Redo();
    EXPECT_EQ(a.Entries(), (Points{{30, 40}, {55, 85}}));
    EXPECT_EQ(a.Picture(), afterDelete);
    EXPECT_EQ(a.Heard(), "Redone: point deleted at x 70, y 20. 2 points");
}

TEST_F(UndoTest, AnUndoneClearShowsTheSetAsReadShowsItWithoutTheLine) {
    a.GO();
    for (Point p : {kP, kQ, kR}) a.Press(Qt::LeftButton, p);
    a.Calc();
    a.Clear();
    const QImage cleared = a.Picture();
    a.Undo();
    EXPECT_EQ(a.Entries(), (Points{{30, 40}, {70, 20}, {55, 85}}));
    EXPECT_EQ(a.Heard(), "Undone: plot cleared. 3 points");
    EXPECT_EQ(a.form.Plot->accessibleDescription(), "3 points");

    // b reads the same points in the same order and never calculates, so equal pictures show that
    // the line a had before Clear did not come back.
    b.GO();
    b.Read(FileOf({{30, 40}, {70, 20}, {55, 85}}, "three.txt"));
    EXPECT_EQ(a.Picture(), b.Picture());

    a.Redo();
    EXPECT_EQ(a.Entries(), Points{});
    EXPECT_EQ(a.Picture(), cleared);
    EXPECT_EQ(a.Heard(), "Redone: plot cleared. 0 points");
    // The line and caption come back with Calc.
    a.Undo();
    a.Calc();
    b.Calc();
    EXPECT_EQ(a.Picture(), b.Picture());
    EXPECT_TRUE(a.messages.empty());
}

TEST_F(UndoTest, AReadIsOneStepWhetherItSucceedsFailsOrIsCancelled) {
    const std::string good = FileOf({{1, 2}, {-5, 250}}, "good.txt");
    WriteBytes(folder / "bad.txt", "2\r\n10   20\r\n35   ?\r\n");
    // The last member is the set right after the Read. A failed or cancelled Read leaves it empty:
    // neither the two points from before nor the valid row 10 20 ahead of the "?" is kept.
    const struct {
        const char* name;
        std::optional<std::string> answer;
        Points read;
    } cases[] = {
        {"read", good, {{1, 2}, {-5, 250}}},
        {"failed", folder / "bad.txt", {}},
        {"cancelled", std::nullopt, {}},
    };
    a.GO();
    b.GO();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before ended with kP still in the set, so each round empties it first; the
        // history goes on across the rounds.
        a.Clear();
        for (Point p : {kP, kQ}) a.Press(Qt::LeftButton, p);
        a.Read(c.answer);
        EXPECT_EQ(a.Entries(), c.read);
        const QImage afterRead = a.Picture();

        a.Undo();
        EXPECT_EQ(a.Entries(), (Points{{30, 40}, {70, 20}}));
        EXPECT_EQ(a.Heard(), "Undone: file read. 2 points");
        b.Read(FileOf({{30, 40}, {70, 20}}, "two.txt"));
        EXPECT_EQ(a.Picture(), b.Picture());

        a.Redo();
        EXPECT_EQ(a.Entries(), c.read);
        EXPECT_EQ(a.Picture(), afterRead);
        // One step back is the second press, not a piece of the Read.
        a.Undo();
        // The first undo takes back the whole Read, this one the press of kQ, leaving kP. Had the
        // Read been kept as two steps, both points would still be there.
        a.Undo();
        EXPECT_EQ(a.Entries(), (Points{{30, 40}}));
    }
    // One message for three rounds: cancelling reports nothing, and redoing the failed Read does
    // not report its error again.
    EXPECT_EQ(a.messages, std::vector<std::string>{"入力値が数値ではありません"});
}

TEST_F(UndoTest, StepsThatLeaveTheSetAsItWasAreNotKept) {
    a.GO();
    a.Undo();
    EXPECT_EQ(a.Heard(), "Nothing to undo");
    a.Press(Qt::LeftButton, kP);
    a.Press(Qt::LeftButton, kP);       // a point there already
    a.Press(Qt::LeftButton, {0, -5});  // off the square
    a.Press(Qt::RightButton, kQ);      // nothing near
    a.Calc();                          // one point has no line: an error, and no step
    // Of the five acts since the empty history only the first changed the set, so a single undo
    // goes straight back to it.
    a.Undo();
    EXPECT_EQ(a.Heard(), "Undone: point added at x 30, y 40. 0 points");
    a.Clear();                   // of an empty set
    a.Read(folder / "missing");  // a failed Read of an empty set
    // The add is already undone and the two acts since changed nothing, so no step is left to take
    // back.
    a.Undo();
    EXPECT_EQ(a.Heard(), "Nothing to undo");
    // One from Calc with a single point, one from the Read of the missing file.
    EXPECT_EQ(a.messages.size(), 2u);
}

TEST_F(UndoTest, ANewStepDropsWhatCouldHaveBeenRedone) {
    a.GO();
    a.Press(Qt::LeftButton, kP);
    a.Press(Qt::LeftButton, kQ);
    a.Undo();
    // kQ is waiting to be redone here; this press drops it, so the redo below finds nothing.
    a.Press(Qt::LeftButton, kR);
    a.Redo();
    EXPECT_EQ(a.Heard(), "Nothing to redo");
    EXPECT_EQ(a.Entries(), (Points{{30, 40}, {55, 85}}));
    // The keys' own adds and deletes are steps too; the last press left the cursor there.
    a.Key(Qt::Key_Down);
    // Down has moved the cursor from y 85 to 84. Space adds a third point there and Delete removes
    // it, so the undos below go through 3 points and then 2.
    a.Key(Qt::Key_Space);
    a.Key(Qt::Key_Delete);
    a.Undo();
    EXPECT_EQ(a.Heard(), "Undone: point deleted at x 55, y 84. 3 points");
    a.Undo();
    EXPECT_EQ(a.Heard(), "Undone: point added at x 55, y 84. 2 points");
}

TEST_F(UndoTest, TheKeysWorkWhereverTheFocusIsInTheWindow) {
    a.GO();
    a.Press(Qt::LeftButton, kP);
    a.Press(Qt::LeftButton, kQ);
    // Each row starts from the set the row before it left, undo and redo taking turns, so the rows
    // cannot be reordered.
    const struct {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Points after;
    } presses[] = {
        {form.ExitButton, Qt::Key_Z, Qt::ControlModifier, {{30, 40}}},
        {form.CalcButton, Qt::Key_Y, Qt::ControlModifier, {{30, 40}, {70, 20}}},
        {form.Plot, Qt::Key_Z, Qt::ControlModifier, {{30, 40}}},
        {form.ClearButton,
         Qt::Key_Z,
         Qt::ControlModifier | Qt::ShiftModifier,
         {{30, 40}, {70, 20}}},
    };
    for (const auto& p : presses) {
        p.focus->setFocus();
        // Without the focus here the key would go to another widget and the row would prove
        // nothing.
        ASSERT_EQ(QApplication::focusWidget(), p.focus);
        a.Key(p.key, p.modifiers);
        EXPECT_EQ(a.Entries(), p.after) << p.focus->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), p.focus);
    }
}

TEST_F(UndoTest, TheKeysDoNothingBeforeGO) {
    form.GOButton->setFocus();
    a.Undo();
    a.Redo();
    EXPECT_TRUE(form.GOButton->isVisible());
    // Not even "Nothing to undo" is heard, as it would be after GO.
    EXPECT_TRUE(a.Heard().isEmpty());
}

TEST_F(UndoTest, CalcIsNoStepAndTheLineStaysUntilTheNextRedraw) {
    a.GO();
    b.GO();
    for (Point p : {kP, kQ, kR}) {
        a.Press(Qt::LeftButton, p);
        b.Press(Qt::LeftButton, p);
    }
    a.Calc();
    b.Calc();
    // Takes back the press of kR, not the Calc after it. b has the line too and erases kR by hand,
    // so equal pictures show the line left as a right press leaves it.
    a.Undo();
    b.Press(Qt::RightButton, kR);
    EXPECT_EQ(a.Entries(), (Points{{30, 40}, {70, 20}}));
    EXPECT_EQ(a.Picture(), b.Picture());
}
