// A session with keys alone, from start to Exit, in a real window: GO, points added and
// deleted at the grid cursor, Calc, Store through the dialog, Clear, Read, Exit.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "support/file_contents.h"
#include "support/image_pixels.h"
#include "support/running_trelmo.h"

namespace {

constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF;

using T = RunningTrelmo;

class KeyboardJourney : public ::testing::Test {
  protected:
    KeyboardJourney() : trelmo(x) {}

    T::Square Square() { return T::SquareFor(trelmo.ClientUnits()); }

    // Presses keys one after the other, as a person does.
    void Keys(const QStringList& keys) {
        for (const QString& key : keys) x.Key(key);
    }

    unsigned MarkerPixel(const QImage& picture, int dataX, int dataY) {
        return PixelAt(picture, T::GridPixel(Square(), dataX, dataY) + QPoint(-1, -1));
    }

    // The client picture once it shows the markers at these points in these colours.
    QImage PictureWithMarkers(const std::vector<std::pair<QPoint, unsigned>>& markers) {
        const T::Square sq = Square();
        return trelmo.PictureUntil([&](const QImage& shot) {
            for (const auto& [at, colour] : markers) {
                const QPoint pixel = T::GridPixel(sq, at.x(), at.y()) + QPoint(-1, -1);
                if (PixelAt(shot, pixel) != colour) return false;
            }
            return true;
        });
    }

    // The client picture once the plot shows it has the focus: the grid cursor's black ring
    // around (50, 50), where GO leaves it.
    QImage PictureWithCursorInTheMiddle() {
        const QPoint middle = T::GridPixel(Square(), 50, 50);
        return trelmo.PictureUntil([&](const QImage& shot) {
            return shot.width() > 1000 && PixelAt(shot, middle + QPoint(-6, 0)) == kBlack &&
                   PixelAt(shot, middle + QPoint(-5, 0)) == kWhite;
        });
    }

    QImage PictureEqualTo(const QImage& expected) {
        return trelmo.PictureUntil([&](const QImage& shot) { return shot == expected; });
    }

    XSession x;
    RunningTrelmo trelmo;
};

}  // namespace

TEST_F(KeyboardJourney, EveryStepWithKeysAlone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("by-keys.txt");

    // GO has the focus at start; Space presses it.
    Keys({"space"});
    ASSERT_TRUE(XSession::WaitFor([&] { return trelmo.Client().width() > 1000; }, 5000));
    QImage picture = PictureWithCursorInTheMiddle();
    const QPoint middle = T::GridPixel(Square(), 50, 50);
    // The plot has the focus: the grid cursor's black ring stands around (50, 50).
    EXPECT_EQ(PixelAt(picture, middle + QPoint(-6, 0)), kBlack);
    EXPECT_EQ(PixelAt(picture, middle + QPoint(-5, 0)), kWhite);

    // Points at (50, 50), (60, 50), (60, 70), (61, 70); Delete at (61, 70) takes the one
    // entered last of the two within a unit.
    Keys({"space", "shift+Right", "Return", "shift+Up", "shift+Up", "space", "Right", "space"});
    PictureWithMarkers({{{61, 70}, kBlue}});
    Keys({"Delete"});
    picture = PictureWithMarkers(
        {{{50, 50}, kBlue}, {{60, 50}, kBlue}, {{60, 70}, kBlue}, {{61, 70}, kWhite}});
    EXPECT_EQ(MarkerPixel(picture, 50, 50), kBlue);
    EXPECT_EQ(MarkerPixel(picture, 60, 50), kBlue);
    EXPECT_EQ(MarkerPixel(picture, 60, 70), kBlue);
    EXPECT_EQ(MarkerPixel(picture, 61, 70), kWhite);
    Keys({"Left", "Down", "Down", "space"});  // (60, 68)

    // Calc is the button before the plot.
    Keys({"shift+Tab", "space"});
    picture = trelmo.PictureUntil(
        [](const QImage& shot) { return PixelsOf(shot, kRed, shot.rect()).size() > 100; });
    EXPECT_GT(int(PixelsOf(picture, kRed, picture.rect()).size()), 100) << "no line";
    const QImage calc = picture;

    // Store, the button before Calc, through the dialog; it writes once the dialog has closed.
    Keys({"shift+Tab", "Return"});
    ASSERT_TRUE(trelmo.AnswerFileDialog("Output File", file));
    const QByteArray stored = "4\r\n50   50\r\n60   50\r\n60   70\r\n60   68\r\n";
    XSession::WaitFor([&] { return Contents(file) == stored; });
    EXPECT_EQ(Contents(file), stored);

    // Clear, two buttons further back: an empty square, and the plot has the focus again.
    Keys({"shift+Tab", "shift+Tab", "Return"});
    picture = trelmo.PictureUntil([&](const QImage& shot) {
        return MarkerPixel(shot, 50, 50) == kWhite && PixelsOf(shot, kRed, shot.rect()).empty();
    });
    EXPECT_EQ(MarkerPixel(picture, 50, 50), kWhite);
    EXPECT_EQ(int(PixelsOf(picture, kRed, picture.rect()).size()), 0);

    // Read is the third stop after the plot: Exit, Clear, Read.
    Keys({"Tab", "Tab", "Tab", "Return"});
    ASSERT_TRUE(trelmo.AnswerFileDialog("Input File", file));
    picture = PictureWithMarkers(
        {{{50, 50}, kBlue}, {{60, 50}, kBlue}, {{60, 70}, kBlue}, {{60, 68}, kBlue}});
    for (auto [px, py] : {std::pair{50, 50}, {60, 50}, {60, 70}, {60, 68}}) {
        EXPECT_EQ(MarkerPixel(picture, px, py), kBlue) << px << "," << py;
    }
    // Calc again from the plot: the same picture as before the Store.
    Keys({"shift+Tab", "space"});
    EXPECT_EQ(PictureEqualTo(calc), calc);

    // Exit: the button after the plot.
    Keys({"Tab", "Tab", "Return"});
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}

TEST_F(KeyboardJourney, UndoAndRedoWithKeysWhereverTheFocusIs) {
    Keys({"space"});
    ASSERT_TRUE(XSession::WaitFor([&] { return trelmo.Client().width() > 1000; }, 5000));
    // The keys below are the plot's once it has the focus.
    PictureWithCursorInTheMiddle();
    // Points at (50, 50) and (60, 50).
    Keys({"space", "shift+Right", "space"});
    const QImage two = PictureWithMarkers({{{50, 50}, kBlue}, {{60, 50}, kBlue}});
    EXPECT_EQ(MarkerPixel(two, 60, 50), kBlue);

    Keys({"ctrl+z"});
    QImage picture = PictureWithMarkers({{{50, 50}, kBlue}, {{60, 50}, kWhite}});
    EXPECT_EQ(MarkerPixel(picture, 50, 50), kBlue);
    EXPECT_EQ(MarkerPixel(picture, 60, 50), kWhite);
    Keys({"ctrl+y"});
    EXPECT_EQ(PictureEqualTo(two), two);

    // Clear from its button, which gives the plot the focus, then undone from Exit, the
    // button after the plot: the set is back, drawn as Read draws it.
    Keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"});
    picture = PictureWithMarkers({{{50, 50}, kWhite}});
    EXPECT_EQ(MarkerPixel(picture, 50, 50), kWhite);
    Keys({"Tab", "ctrl+z", "shift+Tab"});
    EXPECT_EQ(PictureEqualTo(two), two);
    Keys({"ctrl+shift+z"});
    picture = PictureWithMarkers({{{50, 50}, kWhite}, {{60, 50}, kWhite}});
    EXPECT_EQ(MarkerPixel(picture, 50, 50), kWhite);
    EXPECT_EQ(MarkerPixel(picture, 60, 50), kWhite);
}
