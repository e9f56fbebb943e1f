// The prompt and the caption stay readable whatever palette the desktop's theme gives:
// at least 4.5:1 against what they are drawn on (the form colour, the white plot).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/window/form1.h"
#include "support/recorders.h"

namespace {

// Computes the WCAG contrast ratio of two colours and uses it to check the prompt and the caption
// under three application palettes. The fixture sets the palette before the test body builds its
// window and puts the old one back afterwards. The test then grabs the window and searches the
// prompt's rectangle, and after Calc the strip below the plot, for the pixel that stands out most
// from the background.
double Luminance(QColor c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between any pixel of the area and the background colour: that of
// the text's solid strokes.
double TextContrast(const QImage& shown, const QRect& area, QColor background) {
    // 1 is the lowest possible ratio, so an area without text fails the 4.5 limit.
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, Contrast(shown.pixelColor(x, y), background));
        }
    }
    return best;
}

QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

QPalette HighContrastPalette() {
    // Qt derives the other colours from this button colour, so the text roles are set after it.
    QPalette p(Qt::black);
    p.setColor(QPalette::WindowText, Qt::yellow);
    p.setColor(QPalette::Text, Qt::yellow);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    return p;
}

struct Theme {
    const char* name;
    // Null keeps the palette already in use. A function lets the palette be built in SetUp, when
    // the test runs.
    QPalette (*palette)();
};

// GoogleTest finds this by argument lookup, so it must stay in Theme's namespace.
void PrintTo(const Theme& theme, std::ostream* os) {
    *os << theme.name;
}

class PaletteTest : public ::testing::TestWithParam<Theme> {
  protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        if (GetParam().palette) QApplication::setPalette(GetParam().palette());
    }
    // Runs even after a failed ASSERT in the body, so the application-wide palette does not reach
    // later tests.
    void TearDown() override { QApplication::setPalette(saved_); }

  private:
    QPalette saved_;
};

}  // namespace

TEST_P(PaletteTest, ThePromptAndTheCaptionStayReadable) {
    std::vector<std::string> messages;
    ScriptedFileChooser::Script dialogs;
    TForm1 form(std::make_unique<RecordingHost>(&messages, &dialogs));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // This pixel must lie on bare form, as it is the background the prompt is measured against.
    const QColor formColour = form.grab().toImage().pixelColor(300, 200);
    EXPECT_GE(TextContrast(form.grab().toImage(), form.Label1->geometry(), formColour), 4.5);

    form.GOButton->click();
    for (auto [x, y] : {std::pair{10, 20}, {20, 30}, {30, 50}}) {
        form.FormMouseDown(
            TMouseButton::mbLeft,
            form.Geometry().FrameLeft + x * 2 * form.Geometry().HalfSide / 100 + 1,
            form.Geometry().FrameBottom - y * 2 * form.Geometry().HalfSide / 100 - 1);
    }
    form.CalcButton->click();
    // An error box would mean that Calc drew no caption to measure.
    ASSERT_TRUE(messages.empty());
    const PlotGeometry& g = form.Geometry();
    // Runs from the row below the frame to the window's last row: with height 500 and FrameBottom
    // 450, rows 451 to 499.
    const QRect caption(g.FrameLeft, g.FrameBottom + 1, g.FrameRight - g.FrameLeft,
                        form.height() - g.FrameBottom - 1);
    EXPECT_GE(TextContrast(form.grab().toImage(), caption, Qt::white), 4.5);
}

INSTANTIATE_TEST_SUITE_P(Themes, PaletteTest,
                         ::testing::Values(Theme{"Default", nullptr}, Theme{"Dark", DarkPalette},
                                           Theme{"HighContrast", HighContrastPalette}),
                         [](const auto& info) { return std::string(info.param.name); });
