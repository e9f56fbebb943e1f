// The caption's fast path: remembered text ink against QPainter's own pixels.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include "canvas/canvas.h"
#include "canvas/gothic_families.h"
#include "support/pixels.h"

namespace {

// The text as QPainter draws it in the canvas's face on white.
QImage PaintedText(QSize size, int pixelSize, QPoint at, const std::string& text) {
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QFont font;
    font.setFamilies(GothicFamilies());
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(pixelSize);
    QPainter p(&expected);
    p.setFont(font);
    p.setPen(Qt::blue);
    p.drawText(QPoint(at.x(), at.y() + QFontMetrics(font).ascent()), QString::fromStdString(text));
    return expected;
}

}  // namespace

TEST(RememberedText, InksWhatThePainterInksAtEverySize) {
    const std::string text = "相関係数 = -0.98198    決定係数 = 0.96429 E-5";
    for (const int size : {9, 16, 30, 64, 65, 72, 110}) {
        // At the left edge and the bottom, part of the text lies outside the client area.
        for (const QPoint at : {QPoint(7, 5), QPoint(-13, 100 - size / 2)}) {
            Canvas c = WhiteCanvas(2600, 100 + size);
            c.Font.Height = -size;
            c.Font.Color = clBlue;
            c.Brush.Style = bsClear;
            c.TextOut(at.x(), at.y(), text);

            const QImage expected = PaintedText(QSize(2600, 100 + size), size, at, text);
            const int ink = CountOutside(expected, clBlue, {});
            EXPECT_GT(ink, size * size) << size;
            EXPECT_EQ(CountDifferent(c, expected), 0) << size << " at " << at.x();
        }
    }
}

// The remembered ink belongs to one text in one font: another text, or the same text in
// another size, is inked anew.
TEST(RememberedText, ChangesWithTheTextAndTheFont) {
    struct Step {
        int size;
        std::string text;
    };
    const Step steps[] = {{72, "相関係数 = 0.5"},
                          {72, "相関係数 = 0.6"},
                          {70, "相関係数 = 0.6"},
                          {70, "相関係数 = 0.6"}};
    for (const Step& step : steps) {
        Canvas c = WhiteCanvas(900, 120);
        c.Font = {-step.size, clBlue};
        c.Brush.Style = bsClear;
        c.TextOut(11, 9, step.text);
        EXPECT_EQ(CountDifferent(c, PaintedText(QSize(900, 120), step.size, {11, 9}, step.text)), 0)
            << step.size << " " << step.text;
    }
}
