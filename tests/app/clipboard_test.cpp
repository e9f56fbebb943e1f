// Paste and copy in the window: a spreadsheet's rows in place of the set as one step, a
// paste that cannot be taken changing nothing, a copy of the points as text alone, which
// pastes back as the same set, and a copy of the picture alone.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "app/window/form1.h"
#include "core/conversions.h"
#include "core/plot_geometry.h"
#include "support/point_sets.h"
#include "support/shown_form.h"

namespace {

class ClipboardTest : public ShownFormTest {
  protected:
    void GO() { QTest::mouseClick(form.GOButton, Qt::LeftButton); }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    void Paste() { Key(Qt::Key_V, Qt::ControlModifier); }
    void Copy() { Key(Qt::Key_C, Qt::ControlModifier); }
    void CopyPicture() { Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void Press(Point p) {
        const PlotGeometry& g = form.Geometry();
        QTest::mousePress(form.Plot, Qt::LeftButton, {},
                          QPoint(ToScreenX(g, p.X) + 1, ToScreenY(g, p.Y) - 1));
    }
    void ClipboardHolds(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    Points Entries() const { return EntriesOf(form.Points()); }
    QImage Picture() const { return form.FormCanvas().Image().copy(); }
    QString Heard() const { return form.Plot->LastAnnouncement(); }
};

const QString kExcelRows = QStringLiteral("数学\t理科\r\n62\t70\r\n85\t91\r\n40\t38\r\n");

}  // namespace

TEST_F(ClipboardTest, APastedTableReplacesTheSetAsOneStepShownAsReadShowsASet) {
    GO();
    Press({30, 40});
    ClipboardHolds(kExcelRows);
    Paste();
    EXPECT_EQ(Entries(), (Points{{62, 70}, {85, 91}, {40, 38}}));
    EXPECT_EQ(Heard(), "Points pasted. 3 points");
    EXPECT_EQ(form.Plot->accessibleDescription(), "3 points");
    EXPECT_TRUE(messages.empty());
    const QImage pasted = Picture();

    // The same set read from a file draws the same picture.
    Undo();
    EXPECT_EQ(Entries(), (Points{{30, 40}}));
    EXPECT_EQ(Heard(), "Undone: points pasted. 1 point");
    ClipboardHolds(QStringLiteral("3\r\n62   70\r\n85   91\r\n40   38\r\n"));
    Paste();
    EXPECT_EQ(Entries(), (Points{{62, 70}, {85, 91}, {40, 38}}));
    EXPECT_EQ(Picture(), pasted);
    Undo();
    Undo();
    EXPECT_EQ(Entries(), Points{});
}

TEST_F(ClipboardTest, APasteThatCannotBeTakenSaysWhyAndChangesNothing) {
    GO();
    Press({30, 40});
    Press({70, 20});
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    const QImage before = Picture();
    const struct {
        const char* what;
        QString text;
        std::string message;
    } cases[] = {
        {"a number that is not whole", "x\ty\n62.5\t70\n", "2 行目の値が整数ではありません"},
        {"a row of three cells", "x\ty\n1\t2\n3\t4\t5\n", "3 行目の値が 2 つではありません"},
        {"no numbers", "数学\t理科\n", "点の数値がありません"},
        {"an empty clipboard", "", "クリップボードに文字がありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ClipboardHolds(c.text);
        Paste();
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(Entries(), (Points{{30, 40}, {70, 20}}));
        EXPECT_EQ(Picture(), before);
    }
    // A picture alone is no text either.
    messages.clear();
    auto* picture = new QMimeData;
    picture->setImageData(before);
    QGuiApplication::clipboard()->setMimeData(picture);
    Paste();
    EXPECT_EQ(messages, std::vector<std::string>{"クリップボードに文字がありません"});
    // The history is as it was: the last step is still the second press.
    Undo();
    EXPECT_EQ(Entries(), (Points{{30, 40}}));
}

TEST_F(ClipboardTest, ThePointsCopyIsTheirRowsAloneWhichPasteBackAsTheSameSet) {
    GO();
    for (Point p : {Point{10, 15}, Point{50, 45}, Point{92, 85}}) Press(p);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    Copy();
    EXPECT_EQ(Heard(), "Points copied. 3 points");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Nothing beside the text: a spreadsheet would take a picture over it.
    EXPECT_EQ(data->formats(), QStringList{"text/plain"});
    EXPECT_EQ(data->text(), "x\ty\n10\t15\n50\t45\n92\t85\n");

    // Pasted back, after a Clear, the copy is the same set in the same order; the desktop's
    // other keys, Ctrl+Insert and Shift+Insert, copy and paste as Ctrl+C and Ctrl+V do.
    ClipboardHolds(QString());
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x\ty\n10\t15\n50\t45\n92\t85\n");
    QTest::mouseClick(form.ClearButton, Qt::LeftButton);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Entries(), (Points{{10, 15}, {50, 45}, {92, 85}}));
}

TEST_F(ClipboardTest, ThePictureCopyIsTheCroppedPictureAlone) {
    GO();
    for (Point p : {Point{10, 15}, Point{50, 45}, Point{92, 85}}) Press(p);
    const PlotGeometry& g = form.Geometry();
    // What may be drawn reaches two pixels beyond the outline (the markers on its edges) and,
    // after Calc, down to the caption's box: a third of the space between the square and the
    // window's nearer edges high, half its height under the square. The copy is that with
    // eight white pixels on each side, no more and no less.
    const int captionHeight = (SmallerHalf(g) - g.HalfSide) / 3;
    const auto expectCropped = [&](const QImage& copied, int drawnBottom) {
        const QImage expected = Picture().copy(QRect(QPoint(g.FrameLeft - 10, g.FrameTop - 10),
                                                     QPoint(g.FrameRight + 10, drawnBottom + 8)));
        EXPECT_EQ(copied.width(), expected.width());
        EXPECT_EQ(copied.height(), expected.height());
        EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) ==
                    expected.convertToFormat(QImage::Format_RGB32));
    };
    const auto copiedPicture = [] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    };
    CopyPicture();  // before Calc: the square alone
    EXPECT_EQ(Heard(), "Picture copied");
    // No text beside it: a word processor would paste the text.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
    expectCropped(copiedPicture(), g.FrameBottom + 2);

    // After Calc: the square, its markers, the line and the caption under it.
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    CopyPicture();
    const QImage copied = copiedPicture();
    expectCropped(copied, g.FrameBottom + captionHeight / 2 + captionHeight - 1);
    int red = 0, black = 0;
    for (int y = 0; y < copied.height(); ++y) {
        for (int x = 0; x < copied.width(); ++x) {
            const QColor c = copied.pixelColor(x, y);
            red += c == Qt::red;
            black += c == Qt::black;
        }
    }
    const int side = g.FrameRight - g.FrameLeft;
    EXPECT_GT(red, side / 2);
    EXPECT_GT(black, 4 * side);  // the outline and the caption's strokes

    // Alt+C, the key a browser page has for it, copies the same picture.
    ClipboardHolds(QString());
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(Heard(), "Picture copied");
    EXPECT_EQ(copiedPicture(), copied);
}

TEST_F(ClipboardTest, AnEmptySetCopiesNoPointsAndSaysSoButItsSquareCopies) {
    GO();
    ClipboardHolds(kExcelRows);
    Copy();
    EXPECT_EQ(Heard(), "No points to copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kExcelRows);
    EXPECT_TRUE(messages.empty());
    CopyPicture();
    EXPECT_EQ(Heard(), "Picture copied");
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(ClipboardTest, PasteAndCopyDoNothingBeforeGO) {
    ClipboardHolds(kExcelRows);
    Paste();
    Copy();
    CopyPicture();
    EXPECT_EQ(Entries(), Points{});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kExcelRows);
}
