// Touch on the plot: a tap adds and a long press deletes as the left and right buttons do
// there, two fingers undo and three redo as the keys do, and a touch is never also a mouse
// press. The fingers go through Qt's platform layer as a touch screen reports them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <set>
#include <vector>

#include "app/window/form1.h"
#include "core/conversions.h"
#include "support/form_waits.h"
#include "support/point_sets.h"
#include "support/shown_form.h"

namespace {

// A touch screen as X11, Wayland and browsers report one: Qt makes mouse events of the
// touches that no widget takes.
QPointingDevice* TouchScreen() {
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

// A touch screen as Windows reports one: the system presses the mouse for each touch
// itself, so Qt does not.
QPointingDevice* MousePressingTouchScreen() {
    static QPointingDevice* const device = QTest::createTouchDevice(
        QInputDevice::DeviceType::TouchScreen,
        QInputDevice::Capability::Position | QInputDevice::Capability::MouseEmulation);
    return device;
}

// A touchpad: its fingers move the pointer and the system clicks for them.
QPointingDevice* Touchpad() {
    static QPointingDevice* const device = QTest::createTouchDevice(
        QInputDevice::DeviceType::TouchPad,
        QInputDevice::Capability::Position | QInputDevice::Capability::MouseEmulation);
    return device;
}

// The fingers on one widget, reported as a touch screen reports them: each event names
// every finger that is down. Fingers are numbered from 0 in the order they come down.
class Fingers {
  public:
    Fingers(QWidget* widget, QPointingDevice* device)
        : sequence_(QTest::touchEvent(widget, device, false)) {}

    // Puts fingers down together at the points.
    void Down(const std::vector<QPoint>& at) {
        std::set<int> changed;
        for (QPoint p : at) {
            sequence_.press(next_, p);
            down_[next_] = p;
            changed.insert(next_++);
        }
        Commit(changed);
    }
    void Slide(int finger, QPoint by) {
        down_[finger] += by;
        sequence_.move(finger, down_[finger]);
        Commit({finger});
    }
    // Lifts fingers together where they are.
    void Up(const std::vector<int>& fingers) {
        for (int finger : fingers) sequence_.release(finger, down_[finger]);
        Commit({fingers.begin(), fingers.end()});
        for (int finger : fingers) down_.erase(finger);
    }
    void UpAll() {
        std::vector<int> all;
        for (const auto& [finger, at] : down_) all.push_back(finger);
        Up(all);
    }

  private:
    void Commit(const std::set<int>& changed) {
        for (const auto& [finger, at] : down_) {
            if (!changed.count(finger)) sequence_.stationary(finger);
        }
        sequence_.commit();
    }

    QTest::QTouchEventWidgetSequence sequence_;
    std::map<int, QPoint> down_;
    int next_ = 0;
};

// Counts the mouse presses Qt makes of touches that no widget took.
class QtMadeMousePresses : public QObject {
  public:
    explicit QtMadeMousePresses(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->source() == Qt::MouseEventSynthesizedByQt) {
            ++count;
        }
        return false;
    }
};

// Tells when the hold time of fingers already down has passed: once a long press that
// begins later, in a window of its own, has been reported (timers of one length end in the
// order they started).
class HoldClock {
  public:
    HoldClock() : window_(std::make_unique<RecordingHost>(&messages_, &dialogs_)) {
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    bool WaitOutHoldTime() {
        // A touch screen of its own, whose finger numbers cannot meet the test's.
        static QPointingDevice* const screen = QTest::createTouchDevice();
        QSignalSpy longPressed(window_.Plot, &PlotWidget::Pressed);
        Fingers finger(window_.Plot, screen);
        // On the plot, clear of the buttons and the prompt.
        finger.Down({QPoint(20, 200)});
        const bool passed = longPressed.wait(5000);
        finger.UpAll();
        return passed;
    }

  private:
    std::vector<std::string> messages_;
    ScriptedFileChooser::Script dialogs_;
    TForm1 window_;
};

class TouchTest : public ShownFormTest {
  protected:
    void GO() {
        QTest::mouseClick(form.GOButton, Qt::LeftButton);
        ASSERT_TRUE(WaitForLayout(form));
    }

    // Just inside the grid cell of p, where a press converts to p.
    QPoint At(Point p) const {
        return {ToScreenX(form.Geometry(), p.X) + 1, ToScreenY(form.Geometry(), p.Y) - 1};
    }
    void Press(Point p) { QTest::mousePress(form.Plot, Qt::LeftButton, {}, At(p)); }

    // A mouse event that the system makes of a touch at p on the plot, sent to the window
    // as the system sends it.
    void SystemMouse(QEvent::Type type, Qt::MouseButton button, QPoint p,
                     const QPointingDevice* device) {
        const QPointF at = form.Plot->mapTo(&form, p);
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, at, at, form.mapToGlobal(at), button, held, {},
                          Qt::MouseEventSynthesizedBySystem, device);
        QCoreApplication::sendEvent(form.windowHandle(), &event);
    }

    Points Entries() const { return EntriesOf(form.Points()); }
    QString Heard() const { return form.Plot->LastAnnouncement(); }
};

}  // namespace

TEST_F(TouchTest, ATapAddsOnePointAsALeftPressThereAndIsNoMousePressBesides) {
    GO();
    const int drag = QApplication::startDragDistance();
    const struct {
        const char* name;
        QPointingDevice* device;
        // How far the finger slides before it lifts.
        QPoint slide;
        // The system presses the mouse for the touch as well.
        bool systemPresses;
        Point p;
        const char* heard;
    } taps[] = {
        {"still", TouchScreen(), {0, 0}, false, {30, 40}, "Point added at x 30, y 40. 1 point"},
        {"sliding less than a drag",
         TouchScreen(),
         {drag - 1, 0},
         false,
         {70, 20},
         "Point added at x 70, y 20. 2 points"},
        {"on a system that presses the mouse too",
         MousePressingTouchScreen(),
         {0, 0},
         true,
         {55, 85},
         "Point added at x 55, y 85. 3 points"},
    };
    QtMadeMousePresses qtMadePresses(form.windowHandle());
    Points added;
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.name);
        QSignalSpy pressed(form.Plot, &PlotWidget::Pressed);
        Fingers finger(form.Plot, tap.device);
        finger.Down({At(tap.p)});
        if (tap.systemPresses) {
            SystemMouse(QEvent::MouseButtonPress, Qt::LeftButton, At(tap.p), tap.device);
        }
        if (!tap.slide.isNull()) finger.Slide(0, tap.slide);
        finger.Up({0});
        if (tap.systemPresses) {
            SystemMouse(QEvent::MouseButtonRelease, Qt::LeftButton, At(tap.p), tap.device);
        }
        added.emplace_back(tap.p.X, tap.p.Y);
        EXPECT_EQ(Entries(), added);
        EXPECT_EQ(Heard(), tap.heard);
        // A second press at the point would add nothing: presses are counted where they start.
        EXPECT_EQ(pressed.count(), 1);
    }
    EXPECT_EQ(qtMadePresses.count, 0);
}

TEST_F(TouchTest, ALongPressDeletesAsARightPressThereWhenHalfASecondHasPassed) {
    GO();
    const struct {
        const char* name;
        QPointingDevice* device;
        // The system presses the right button when the finger lifts, as Windows does.
        bool systemPresses;
    } presses[] = {
        {"touch screen", TouchScreen(), false},
        {"on a system that presses the mouse too", MousePressingTouchScreen(), true},
    };
    for (const auto& c : presses) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(form.ClearButton, Qt::LeftButton);
        // Both within a unit of (31, 40): a right press there takes the one entered last,
        // and a second one the other.
        for (Point p : {Point{30, 40}, Point{32, 40}, Point{70, 20}}) Press(p);
        const QPoint at = At({31, 40});
        QSignalSpy pressed(form.Plot, &PlotWidget::Pressed);
        Fingers finger(form.Plot, c.device);
        QElapsedTimer held;
        held.start();
        finger.Down({at});
        EXPECT_EQ(Entries().size(), 3u);
        ASSERT_TRUE(pressed.wait(5000));
        EXPECT_GE(held.elapsed(), 500);
        EXPECT_EQ(Entries(), (Points{{30, 40}, {70, 20}}));
        EXPECT_EQ(Heard(), "Point deleted at x 32, y 40. 2 points");

        finger.Up({0});
        if (c.systemPresses) {
            SystemMouse(QEvent::MouseButtonPress, Qt::RightButton, at, c.device);
            SystemMouse(QEvent::MouseButtonRelease, Qt::RightButton, at, c.device);
        }
        EXPECT_EQ(Entries(), (Points{{30, 40}, {70, 20}}));
        EXPECT_EQ(pressed.count(), 1);
    }
}

TEST_F(TouchTest, TwoFingersUndoAndThreeRedoAsTheKeysDo) {
    GO();
    for (Point p : {Point{30, 40}, Point{70, 20}, Point{55, 85}}) Press(p);
    const struct {
        const char* name;
        int fingers;
        bool oneAfterTheOther;
        Points after;
        const char* heard;
    } taps[] = {
        {"two together",
         2,
         false,
         {{30, 40}, {70, 20}},
         "Undone: point added at x 55, y 85. 2 points"},
        {"two, one after the other",
         2,
         true,
         {{30, 40}},
         "Undone: point added at x 70, y 20. 1 point"},
        {"three together",
         3,
         false,
         {{30, 40}, {70, 20}},
         "Redone: point added at x 70, y 20. 2 points"},
        {"three, one after the other",
         3,
         true,
         {{30, 40}, {70, 20}, {55, 85}},
         "Redone: point added at x 55, y 85. 3 points"},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.name);
        std::vector<QPoint> at;
        std::vector<int> fingers;
        for (int i = 0; i < tap.fingers; ++i) {
            at.push_back(At({20 + 25 * i, 60}));
            fingers.push_back(i);
        }
        QSignalSpy pressed(form.Plot, &PlotWidget::Pressed);
        Fingers hand(form.Plot, TouchScreen());
        if (tap.oneAfterTheOther) {
            for (QPoint p : at) hand.Down({p});
            for (int finger : fingers) hand.Up({finger});
        } else {
            hand.Down(at);
            hand.Up(fingers);
        }
        EXPECT_EQ(Entries(), tap.after);
        EXPECT_EQ(Heard(), tap.heard);
        EXPECT_EQ(pressed.count(), 0);
    }
}

TEST_F(TouchTest, FingersThatSlideOrStayTooLongOrAreNoTouchScreenDoNothing) {
    GO();
    for (Point p : {Point{30, 40}, Point{70, 20}, Point{55, 85}}) Press(p);
    const Points before = Entries();
    const QString heardBefore = Heard();
    HoldClock clock;
    const int drag = QApplication::startDragDistance();
    // Any act would show: one finger at (31, 40) would add there or delete (30, 40), two
    // would undo and three find nothing to redo.
    const struct {
        const char* name;
        QPointingDevice* device;
        int fingers;
        // How far the first finger slides while all are down.
        QPoint slide;
        // The first finger lifts and comes down again while the others stay.
        bool replaced;
        // Still down when the hold time has passed.
        bool held;
    } gestures[] = {
        {"a finger sliding a drag", TouchScreen(), 1, {drag, 0}, false, false},
        {"a finger sliding a drag, then held", TouchScreen(), 1, {0, drag}, false, true},
        {"two fingers, one sliding a drag", TouchScreen(), 2, {-drag, 0}, false, false},
        {"two fingers, one lifted and put down again", TouchScreen(), 2, {}, true, false},
        {"two fingers held", TouchScreen(), 2, {}, false, true},
        {"three fingers held", TouchScreen(), 3, {}, false, true},
        {"four fingers", TouchScreen(), 4, {}, false, false},
        {"a touchpad's finger", Touchpad(), 1, {}, false, false},
        {"a touchpad's two fingers", Touchpad(), 2, {}, false, false},
        {"a touchpad's three fingers", Touchpad(), 3, {}, false, false},
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.name);
        std::vector<QPoint> at;
        for (int i = 0; i < g.fingers; ++i) at.push_back(At({31, 40}) + QPoint(60 * i, 0));
        QSignalSpy pressed(form.Plot, &PlotWidget::Pressed);
        Fingers hand(form.Plot, g.device);
        hand.Down(at);
        if (!g.slide.isNull()) hand.Slide(0, g.slide);
        if (g.replaced) {
            hand.Up({0});
            hand.Down({at[0]});
        }
        if (g.held) {
            EXPECT_TRUE(clock.WaitOutHoldTime());
        }
        hand.UpAll();
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(Heard(), heardBefore);
        EXPECT_EQ(pressed.count(), 0);
    }
}

TEST_F(TouchTest, TouchBeforeGODoesNothingAndATapOnGOPressesIt) {
    // On the plot, clear of the buttons and the prompt.
    const QPoint spot(20, 200);
    QSignalSpy pressed(form.Plot, &PlotWidget::Pressed);
    for (int count = 1; count <= 3; ++count) {
        Fingers hand(form.Plot, TouchScreen());
        std::vector<QPoint> at;
        for (int i = 0; i < count; ++i) at.push_back(spot + QPoint(60 * i, 0));
        hand.Down(at);
        hand.UpAll();
    }
    Fingers longPress(form.Plot, TouchScreen());
    longPress.Down({spot});
    ASSERT_TRUE(pressed.wait(5000));
    longPress.UpAll();
    // The plot read a tap and a long press; the window has nothing to edit yet.
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_TRUE(form.GOButton->isVisible());
    EXPECT_TRUE(form.Label1->isVisible());
    EXPECT_EQ(form.Points().PointCount, 0);
    EXPECT_TRUE(Heard().isEmpty());
    EXPECT_TRUE(messages.empty());

    // The buttons take no touch themselves: Qt clicks them for it.
    Fingers onGO(form.GOButton, TouchScreen());
    onGO.Down({QPoint(30, 12)});
    onGO.UpAll();
    ASSERT_TRUE(WaitForLayout(form));
    Fingers tap(form.Plot, TouchScreen());
    tap.Down({At({30, 40})});
    tap.UpAll();
    EXPECT_EQ(Entries(), (Points{{30, 40}}));
}
