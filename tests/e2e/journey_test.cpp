// One session of a person using Trelmo from start to exit, in a real window: points,
// Calc, deleting, storing, clearing, reading back, window management, exit.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/file_contents.h"
#include "support/image_pixels.h"
#include "support/running_trelmo.h"

namespace {

constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF;

using T = RunningTrelmo;

class Journey : public ::testing::Test {
  protected:
    Journey() : trelmo(x) {}

    QImage ClientPicture() { return x.Screenshot().copy(trelmo.Client()); }
    T::Square Square() { return T::SquareFor(trelmo.ClientUnits()); }

    void ExpectMarker(const QImage& picture, int dataX, int dataY, bool shown) {
        const QPoint at = T::GridPixel(Square(), dataX, dataY);
        const unsigned expected = shown ? kBlue : kWhite;
        EXPECT_EQ(PixelAt(picture, at + QPoint(-1, -1)), expected) << dataX << "," << dataY;
    }

    static int CountOf(const QImage& picture, unsigned colour, QRect area) {
        return int(PixelsOf(picture, colour, area).size());
    }

    // The red line lies inside the square; the caption's black ink lies under it, centred.
    void ExpectCalcResult(const QImage& picture) {
        const T::Square sq = Square();
        const QRect square(QPoint(sq.left, sq.top), QPoint(sq.right - 1, sq.bottom - 1));
        EXPECT_GT(CountOf(picture, kRed, square.adjusted(-2, -2, 2, 2)), sq.right - sq.left);
        EXPECT_EQ(CountOf(picture, kRed, picture.rect()),
                  CountOf(picture, kRed, square.adjusted(-2, -2, 2, 2)));
        const QSize client = trelmo.ClientUnits();
        const int half = std::min(client.width() / 2, client.height() / 2);
        const int h = (half - (sq.right - sq.left) / 2) / 3;
        const QRect below(0, sq.bottom + 1, client.width(), 2 * h);
        const QRect ink = BoundsOf(picture, kBlack, below);
        ASSERT_FALSE(ink.isEmpty()) << "no caption under the square";
        EXPECT_NEAR(ink.center().x(), client.width() / 2, 3);
        EXPECT_GE(ink.top(), sq.bottom + h / 2);
    }

    XSession x;
    RunningTrelmo trelmo;
};

}  // namespace

TEST_F(Journey, APersonsSessionFromStartToExit) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    // Start: the small window with the prompt.
    ASSERT_EQ(trelmo.Client().size(), QSize(390, 237));
    QImage picture = ClientPicture();
    EXPECT_GT(CountOf(picture, kBlack, QRect(104, 56, 196, 16)), 20) << "no prompt";

    // GO: maximised, an empty square.
    trelmo.GO();
    EXPECT_GT(trelmo.Client().width(), 1000);
    picture = ClientPicture();
    EXPECT_EQ(PixelAt(picture, {Square().left, Square().bottom - 20}), kBlack);

    // A dozen points.
    const QPoint points[] = {{10, 15}, {20, 22}, {25, 35}, {35, 30}, {40, 48}, {50, 45},
                             {55, 62}, {65, 58}, {70, 75}, {80, 70}, {85, 88}, {92, 85}};
    for (const QPoint& p : points) trelmo.LeftClick(T::PixelFor(Square(), p.x(), p.y()));
    T::Settle();
    picture = ClientPicture();
    for (const QPoint& p : points) ExpectMarker(picture, p.x(), p.y(), true);

    trelmo.Calc();
    T::Settle();
    const QImage firstResult = ClientPicture();
    ExpectCalcResult(firstResult);

    // Delete one point; the old line and caption stay until the next Calc.
    trelmo.RightClick(T::PixelFor(Square(), 55, 62));
    T::Settle();
    picture = ClientPicture();
    EXPECT_EQ(PixelAt(picture, T::GridPixel(Square(), 55, 62) + QPoint(-1, -1)), kWhite);

    trelmo.Calc();
    T::Settle();
    const QImage result = ClientPicture();
    ExpectCalcResult(result);
    EXPECT_NE(result, firstResult) << "Calc after deleting a point shows the same result";
    x.SaveScreenshot("journey-calc");

    // Store through the real dialog: the eleven points in the order they were entered.
    const QString file = folder.filePath("class-exercise.txt");
    trelmo.Store();
    ASSERT_TRUE(trelmo.AnswerFileDialog("Output File", file));
    QByteArray expected = "11\r\n";
    for (const QPoint& p : points) {
        if (p != QPoint(55, 62))
            expected += QByteArray::number(p.x()) + "   " + QByteArray::number(p.y()) + "\r\n";
    }
    EXPECT_EQ(Contents(file), expected);

    // Clear: an empty square, and Calc now ends in the error box, which OK closes.
    trelmo.Clear();
    T::Settle();
    picture = ClientPicture();
    for (const QPoint& p : points) ExpectMarker(picture, p.x(), p.y(), false);
    EXPECT_EQ(CountOf(picture, kRed, picture.rect()), 0);
    trelmo.Calc();
    EXPECT_TRUE(trelmo.DismissErrorBox());

    // Read the stored file: the same markers; Calc: the same picture, pixel for pixel.
    trelmo.Read();
    ASSERT_TRUE(trelmo.AnswerFileDialog("Input File", file));
    picture = ClientPicture();
    for (const QPoint& p : points) ExpectMarker(picture, p.x(), p.y(), p != QPoint(55, 62));
    trelmo.Calc();
    T::Settle();
    EXPECT_EQ(ClientPicture(), result);

    // Minimise and restore, cover and uncover: the picture is still there.
    trelmo.Minimise();
    trelmo.Activate();
    EXPECT_EQ(ClientPicture(), result);
    const QRect client = trelmo.Client();
    QProcess& cover = x.Launch("xmessage", {"-geometry",
                                            "500x300+" + QString::number(client.x() + 300) + "+" +
                                                QString::number(client.y() + 200),
                                            "covering the plot"});
    ASSERT_NE(x.FindWindow("^xmessage$"), 0ul);
    T::Settle();
    EXPECT_NE(ClientPicture(), result) << "the cover did not cover";
    cover.kill();
    cover.waitForFinished();
    T::Settle();
    EXPECT_EQ(ClientPicture(), result);

    // Back to the normal size: Calc whitens the small client area and draws with the
    // layout of the maximised window, whose left edge falls inside it.
    const T::Square maximised = Square();
    trelmo.ToggleMaximised();
    ASSERT_EQ(trelmo.Client().size(), QSize(390, 237));
    trelmo.Calc();
    T::Settle();
    EXPECT_EQ(trelmo.WindowsTitledTrelmo(), 1) << "an error box is open";
    ASSERT_EQ(trelmo.Client().size(), QSize(390, 237));
    picture = ClientPicture();
    EXPECT_EQ(PixelAt(picture, {maximised.left, 200}), kBlack);
    EXPECT_EQ(PixelAt(picture, {maximised.left - 1, 200}), kWhite);
    EXPECT_EQ(PixelAt(picture, {100, 200}), kWhite);

    // Clear maximises again and lays out anew.
    trelmo.Clear();
    T::Settle();
    EXPECT_GT(trelmo.Client().width(), 1000);
    picture = ClientPicture();
    EXPECT_EQ(PixelAt(picture, {Square().left, Square().bottom - 20}), kBlack);
    EXPECT_EQ(CountOf(picture, kBlue, picture.rect()), 0);

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}
