// What assistive technology learns from the window: the plot as a described chart, the
// buttons by their captions, and keyboard use with Tab and Space.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/window/form1.h"
#include "support/form_waits.h"
#include "support/shown_form.h"

namespace {

// Every description change announced to assistive technology, with its object's text then.
std::vector<std::string> announced;

void RecordAnnouncement(QAccessibleEvent* event) {
    if (event->type() != QAccessible::DescriptionChanged) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface && iface->role() == QAccessible::Chart) {
        announced.push_back(iface->text(QAccessible::Description).toStdString());
    }
}

class PlotAccessibilityTest : public ShownFormTest {
  protected:
    PlotAccessibilityTest() {
        QAccessible::installUpdateHandler(RecordAnnouncement);
        announced.clear();
    }
    ~PlotAccessibilityTest() override { QAccessible::installUpdateHandler(nullptr); }

    // The form's accessible child with the given role; exactly one is expected.
    QAccessibleInterface* ChildWithRole(QAccessible::Role role) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QAccessibleInterface* found = nullptr;
        int count = 0;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            if (child && child->role() == role) {
                found = child;
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        return found;
    }

    std::string PlotDescription() {
        QAccessibleInterface* plot = ChildWithRole(QAccessible::Chart);
        return plot ? plot->text(QAccessible::Description).toStdString() : "no plot";
    }

    // A press just inside the grid cell of (x, y), where it converts to that point.
    // GO, three points, Calc, one more point, Clear: the description after each step.
    std::vector<std::string> DescriptionsThroughASession() {
        std::vector<std::string> seen;
        QTest::mouseClick(form.GOButton, Qt::LeftButton);
        EXPECT_TRUE(WaitForLayout(form));
        seen.push_back(PlotDescription());
        for (auto [x, y] : {std::pair{10, 20}, {20, 30}, {30, 50}}) {
            PressAt(Qt::LeftButton, x, y);
            seen.push_back(PlotDescription());
        }
        QTest::mouseClick(form.CalcButton, Qt::LeftButton);
        seen.push_back(PlotDescription());
        PressAt(Qt::LeftButton, 90, 90);
        seen.push_back(PlotDescription());
        QTest::mouseClick(form.ClearButton, Qt::LeftButton);
        seen.push_back(PlotDescription());
        return seen;
    }

    void PressAt(Qt::MouseButton button, int x, int y) {
        const PlotGeometry& g = form.Geometry();
        const int side = g.FrameRight - g.FrameLeft;
        const QPoint pixel(g.FrameLeft + x * side / 100 + 1, g.FrameBottom - y * side / 100 - 1);
        QTest::mousePress(form.Plot, button, {}, pixel);
    }
};

const std::string kCaption = "相関係数 = 0.98198    決定係数 = 0.96429";

}  // namespace

TEST_F(PlotAccessibilityTest, ThePlotIsAChartOverTheClientAreaThatTakesNoPresses) {
    QAccessibleInterface* plot = ChildWithRole(QAccessible::Chart);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->text(QAccessible::Name), "Scatter plot");
    EXPECT_EQ(plot->text(QAccessible::Description), "0 points");
    EXPECT_EQ(plot->rect(), QRect(form.mapToGlobal(QPoint(0, 0)), form.size()));
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    EXPECT_EQ(plot->rect(), QRect(form.mapToGlobal(QPoint(0, 0)), form.size()));
    // Presses anywhere on the plot reach the plot itself.
    EXPECT_EQ(form.childAt(form.Geometry().CenterX, form.Geometry().CenterY), form.Plot);
}

TEST_F(PlotAccessibilityTest, TheDescriptionTellsThePointsAndTheCaptionDrawnSinceTheLastGO) {
    const std::vector<std::string> expected = {"0 points", "1 point", "2 points", "3 points",
                                               "3 points. " + kCaption,
                                               // The caption stays on the picture through edits.
                                               "4 points. " + kCaption, "0 points"};
    EXPECT_EQ(DescriptionsThroughASession(), expected);
}

TEST_F(PlotAccessibilityTest, EveryChangeOfTheDescriptionIsAnnouncedOnce) {
    // Qt announces only while assistive technology listens, which it never does on the
    // offscreen platform; tests/support/with_accessibility_bus.sh runs this test where it
    // does.
    if (!qEnvironmentVariableIsSet("TRELMO_ACCESSIBILITY_BUS")) {
        GTEST_SKIP() << "no assistive technology listens here";
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000));
    std::vector<std::string> changes;
    for (const std::string& d : DescriptionsThroughASession()) {
        if (d != (changes.empty() ? "0 points" : changes.back())) changes.push_back(d);
    }
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(announced, changes);
}

TEST_F(PlotAccessibilityTest, AFailedCalcLeavesTheDescriptionOfWhatIsDrawn) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    PressAt(Qt::LeftButton, 10, 20);
    PressAt(Qt::LeftButton, 20, 30);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    const std::string drawn = PlotDescription();
    ASSERT_NE(drawn.find("相関係数 = "), std::string::npos);
    // One x value left: no line, an error, and the earlier result stays on the picture.
    PressAt(Qt::RightButton, 20, 30);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(PlotDescription(), "1 point" + drawn.substr(drawn.find('.')));
    // Read starts a fresh plot, also when its dialog is cancelled.
    QTest::mouseClick(form.RdButton, Qt::LeftButton);
    EXPECT_EQ(PlotDescription(), "0 points");
}

TEST_F(PlotAccessibilityTest, TheDescriptionChangesNoPixel) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    PressAt(Qt::LeftButton, 10, 20);
    PressAt(Qt::LeftButton, 20, 30);
    PressAt(Qt::LeftButton, 30, 50);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_NE(PlotDescription().find("相関係数"), std::string::npos);
    // Below the buttons the window shows exactly the canvas.
    const QImage shown = form.grab().toImage();
    const Canvas& canvas = form.FormCanvas();
    int different = 0;
    for (int y = 30; y < canvas.ClientHeight(); ++y) {
        for (int x = 0; x < canvas.ClientWidth(); ++x) {
            different += FromQColor(shown.pixelColor(x, y)) != canvas.Pixel(x, y);
        }
    }
    EXPECT_EQ(different, 0);
}

TEST_F(PlotAccessibilityTest, ButtonsAreNamedByTheirCaptionsAndWorkWithTabAndSpace) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    std::vector<std::string> names;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->role() == QAccessible::Button) {
            names.push_back(child->text(QAccessible::Name).toStdString());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GO", "Exit", "Clear", "Read", "Store", "Calc"}));

    form.activateWindow();
    form.GOButton->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_FALSE(form.GOButton->isVisible());
    PressAt(Qt::LeftButton, 10, 20);
    PressAt(Qt::LeftButton, 20, 30);
    PressAt(Qt::LeftButton, 30, 50);
    // Tab walks the enabled buttons from left to right, then the plot, then round again.
    form.ExitButton->setFocus();
    std::vector<QString> visited;
    for (int i = 0; i < 7; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focused);
        visited.push_back(iface->text(QAccessible::Name));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<QString>{"Exit", "Clear", "Read", "Store", "Calc",
                                             "Scatter plot", "Exit"}));
    form.CalcButton->setFocus();
    QTest::keyClick(form.CalcButton, Qt::Key_Space);
    EXPECT_EQ(PlotDescription(), "3 points. " + kCaption);
}
