// Store and Read as the window runs them: the dialog, the file, the point set, the picture
// and the error report together.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/window/form1.h"
#include "core/conversions.h"
#include "core/point.h"
#include "support/form_waits.h"
#include "support/shown_form.h"
#include "support/temp_folder.h"

namespace {

// Each test starts after GO, with the window maximised, no points and the picture of the empty
// plot kept for comparison.
class Form1PointFileTest : public ShownFormTest {
  protected:
    Form1PointFileTest() {
        QTest::mouseClick(form.GOButton, Qt::LeftButton);
        emptyPlot = form.FormCanvas().Image().copy();
    }

    // The answer is queued before the click, because the dialog asks for it while the click is
    // being handled. A nullopt stands for cancelling.
    void Store(const std::optional<std::string>& answer) {
        dialogs.answers.push_back(answer);
        QTest::mouseClick(form.WrButton, Qt::LeftButton);
    }
    void Read(const std::optional<std::string>& answer) {
        dialogs.answers.push_back(answer);
        QTest::mouseClick(form.RdButton, Qt::LeftButton);
        // Unlike Store, Read can outlast the click that starts it, so nothing may be checked
        // before it has ended.
        EXPECT_TRUE(WaitForReadEnd(form));
    }

    PointList PointsInTable() {
        PointList points;
        Traverse(form.Points(), [&](std::int32_t x, std::int32_t y) { points.push_back({x, y}); });
        return points;
    }

    // Compares every pixel and the size too, so it holds only if the window is again as large as
    // it was after GO.
    bool ShowsEmptyPlot() { return form.FormCanvas().Image() == emptyPlot; }

    TempFolder folder;
    QImage emptyPlot;
};

}  // namespace

TEST_F(Form1PointFileTest, ReadDrawsTheFilesPointsAndStoreWritesThemBackUnchanged) {
    // Repeats and points off the square are kept as they are.
    WriteBytes(folder / "in.txt", "4\r\n10   20\r\n100   0\r\n10   20\r\n-5   250\r\n");
    Read(folder / "in.txt");
    const PointList expected = {{10, 20}, {100, 0}, {10, 20}, {-5, 250}};
    EXPECT_EQ(PointsInTable(), expected);
    const PlotGeometry& g = form.Geometry();
    EXPECT_EQ(form.FormCanvas().Pixel(ToScreenX(g, 10), ToScreenY(g, 20)), clBlue);
    EXPECT_EQ(form.FormCanvas().Pixel(ToScreenX(g, 100), ToScreenY(g, 0)), clBlue);
    // No point lies here, so the pixel shows that the blue ones come from the markers and not from
    // a filled square.
    EXPECT_EQ(form.FormCanvas().Pixel(ToScreenX(g, 50), ToScreenY(g, 50)), clWhite);

    Store(folder / "out.txt");
    // The same bytes come back: the count first, then one pair a line with three spaces between,
    // each line ended by CR and LF, in the order read.
    EXPECT_EQ(ReadBytes(folder / "out.txt"), "4\r\n10   20\r\n100   0\r\n10   20\r\n-5   250\r\n");
    // Storing changes neither the set nor the picture.
    EXPECT_EQ(PointsInTable(), expected);
    // The picture after storing must equal the one drawn from the stored file, which closes the
    // circle: read, store, read again.
    const QImage afterStore = form.FormCanvas().Image();

    Read(folder / "out.txt");
    EXPECT_EQ(PointsInTable(), expected);
    EXPECT_EQ(form.FormCanvas().Image(), afterStore);
    EXPECT_EQ(dialogs.titles,
              (std::vector<std::string>{"Input File", "Output File", "Input File"}));
    EXPECT_EQ(dialogs.purposes,
              (std::vector<FileDialogPurpose>{FileDialogPurpose::Open, FileDialogPurpose::Save,
                                              FileDialogPurpose::Open}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Form1PointFileTest, ReadStartsAFreshPlotEvenWhenTheDialogIsCancelled) {
    WriteBytes(folder / "in.txt", "1\r\n50   50\r\n");
    Read(folder / "in.txt");
    ASSERT_EQ(form.Points().PointCount, 1);
    // Leaves the maximised state and shrinks the window, so that the checks below show Read
    // maximising and laying out again by itself, before or despite the cancelled dialog.
    form.setWindowState(Qt::WindowNoState);
    form.resize(600, 400);
    QTest::qWait(50);

    Read(std::nullopt);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.Points().PointCount, 0);
    EXPECT_TRUE(ShowsEmptyPlot());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Form1PointFileTest, StoreCancelledWritesNothing) {
    Store(std::nullopt);
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Output File"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(Form1PointFileTest, AFailedReadLeavesAnEmptySetAndAnEmptyPlot) {
    WriteBytes(folder / "good.txt", "2\r\n10   20\r\n35   7\r\n");
    WriteBytes(folder / "bad-number.txt", "3\r\n1   2\r\n3   x\r\n5   6\r\n");
    WriteBytes(folder / "short.txt", "3\r\n1   2\r\n");
    WriteBytes(folder / "bad-count.txt", "1001\r\n");
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"bad-number.txt", "入力値が数値ではありません"},
        {"short.txt", "ファイルの末尾以降を読み込みました"},
        {"bad-count.txt", "点の数が 0 から 1000 の範囲外です"},
        {"missing.txt", "ファイルが見つかりません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts each row from two points, so that an empty set afterwards is the failed read's
        // doing and not left over from the row before.
        Read(folder / "good.txt");
        ASSERT_EQ(form.Points().PointCount, 2);
        messages.clear();

        Read(folder / c.file);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(form.Points().PointCount, 0);
        EXPECT_TRUE(ShowsEmptyPlot());
    }
}

TEST_F(Form1PointFileTest, AFailedStoreChangesNeitherTheSetNorThePicture) {
    WriteBytes(folder / "in.txt", "2\r\n10   20\r\n35   7\r\n");
    Read(folder / "in.txt");
    const QImage before = form.FormCanvas().Image();

    // The folder does not exist, so the file cannot be created. A failed Store keeps the points,
    // where a failed Read drops them.
    Store(folder / "no-such-folder/out.txt");
    EXPECT_EQ(messages, std::vector<std::string>{"不正なファイル名です"});
    EXPECT_EQ(PointsInTable(), (PointList{{10, 20}, {35, 7}}));
    EXPECT_EQ(form.FormCanvas().Image(), before);
}

// A button takes only left presses; Qt hands any other press on to its parent, where it
// must not arrive as a press on the plot. The file puts a point under each button.
TEST_F(Form1PointFileTest, PressesOnAButtonNeverDeleteThePointBeneathIt) {
    QPushButton* const buttons[] = {form.ExitButton, form.ClearButton, form.RdButton, form.WrButton,
                                    form.CalcButton};
    const PlotGeometry& g = form.Geometry();
    PointList beneath;
    // The file opens with its count, here 5 for the five buttons, and a pair for each follows in
    // the loop.
    std::string bytes = std::to_string(std::size(buttons)) + "\r\n";
    for (QPushButton* button : buttons) {
        const QPoint centre = button->geometry().center();
        // Turns the pixel at the button's centre into the plot's own units, the ones a point file
        // holds, so that the point read back is drawn under that button.
        beneath.push_back({ToDataX(g, centre.x()), ToDataY(g, centre.y())});
        bytes +=
            std::to_string(beneath.back().X) + "   " + std::to_string(beneath.back().Y) + "\r\n";
    }
    WriteBytes(folder / "beneath.txt", bytes);
    Read(folder / "beneath.txt");
    // Without this, a point that never got into the table would make the checks below meaningless.
    ASSERT_EQ(PointsInTable(), beneath);
    const QImage before = form.FormCanvas().Image();

    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        for (Qt::MouseButton mouseButton : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(button, mouseButton);
            // A double-click reaches a widget as another kind of event than a press, so stopping
            // presses alone would not be enough.
            QTest::mouseDClick(button, mouseButton);
        }
        // Checked after each button, so that the trace names the one that let a press through.
        EXPECT_EQ(PointsInTable(), beneath);
    }
    EXPECT_EQ(form.FormCanvas().Image(), before);
    EXPECT_TRUE(messages.empty());
}
