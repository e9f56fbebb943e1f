// `trelmo /dev/zero` in a real window: the window is painted and works, the progress
// dialog comes, and Cancel or Exit end the read within a second.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "support/image_pixels.h"
#include "support/running_trelmo.h"

namespace {

constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF;

using T = RunningTrelmo;

// Whether Clear, Read, Store and Calc show the black captions of buttons that work.
bool ButtonsOn(const QImage& picture) {
    for (const int left : {80, 160, 240, 320}) {
        if (PixelsOf(picture, kBlack, QRect(left, 0, 75, 25)).empty()) return false;
    }
    return true;
}

class EndlessRead : public ::testing::Test {
  protected:
    EndlessRead() : trelmo(x, {}, {"/dev/zero"}) {}

    // The progress dialog is a second window titled "Trelmo".
    bool ProgressShown() {
        return XSession::WaitFor([&] { return trelmo.WindowsTitledTrelmo() == 2; }, 5000);
    }

    XSession x;
    RunningTrelmo trelmo;
};

}  // namespace

TEST_F(EndlessRead, CancelEndsItAtOnceAndLeavesAnEmptySquare) {
    ASSERT_TRUE(ProgressShown());
    // The window behind it is maximised and painted: the square's outline is there.
    const T::Square sq = T::SquareFor(trelmo.ClientUnits());
    const QImage during = trelmo.PictureUntil([&](const QImage& picture) {
        return PixelAt(picture, {sq.left, (sq.top + sq.bottom) / 2}) == kBlack;
    });
    EXPECT_EQ(PixelAt(during, {sq.left, (sq.top + sq.bottom) / 2}), kBlack);
    // Escape is the dialog's once the dialog has the keyboard.
    XSession::WaitFor([&] {
        const unsigned long dialog = trelmo.SecondWindow();
        return dialog != 0 && x.HasKeyboard(dialog);
    });

    QElapsedTimer cancel;
    cancel.start();
    x.Key("Escape");  // the dialog's Cancel
    ASSERT_TRUE(XSession::WaitFor([&] { return trelmo.WindowsTitledTrelmo() == 1; }, 3000));
    EXPECT_LT(cancel.elapsed(), 1000);
    // An error box would come once the read has ended, as the buttons that the read turned
    // off come back on: their captions black again. The dialog stood over the middle of the
    // square, which is drawn again after it has gone.
    const QPoint middle = T::GridPixel(sq, 50, 50) + QPoint(20, 20);
    const QImage after = trelmo.PictureUntil([&](const QImage& picture) {
        return ButtonsOn(picture) && PixelAt(picture, middle) == kWhite;
    });
    EXPECT_EQ(trelmo.WindowsTitledTrelmo(), 1) << "an error box came after Cancel";
    EXPECT_EQ(PixelAt(after, T::GridPixel(sq, 50, 50) + QPoint(20, 20)), kWhite);

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(1000), 0);
}

TEST_F(EndlessRead, ExitEndsItAndTheProgramAtOnce) {
    ASSERT_TRUE(ProgressShown());
    QElapsedTimer exit;
    exit.start();
    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(1000), 0);
    EXPECT_LT(exit.elapsed(), 1000);
}
