// One session of a person using Trelmo from start to exit, in a real window: points,
// Calc, deleting, storing, clearing, reading back, window management, exit.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "support/file_contents.h"
#include "support/image_pixels.h"
#include "support/running_trelmo.h"

namespace {

constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF;

using T = RunningTrelmo;

const QPoint kPoints[] = {{10, 15}, {20, 22}, {25, 35}, {35, 30}, {40, 48}, {50, 45},
                          {55, 62}, {65, 58}, {70, 75}, {80, 70}, {85, 88}, {92, 85}};
const QPoint kDeleted(55, 62);

// What the journey waits to see on a picture of the client area before it checks it, with
// the layout for the picture's size.
T::Square SquareOf(const QImage& picture) {
    return T::SquareFor(picture.size());
}

// Whether each point's marker has the colour given for it: blue, or white where it is gone.
bool MarkersAre(const QImage& picture, const std::function<unsigned(QPoint)>& colour) {
    for (const QPoint& p : kPoints) {
        const QPoint at = T::GridPixel(SquareOf(picture), p.x(), p.y()) + QPoint(-1, -1);
        if (PixelAt(picture, at) != colour(p)) return false;
    }
    return true;
}

// The band under the square where Calc writes its caption.
QRect CaptionBand(const QImage& picture) {
    const T::Square sq = SquareOf(picture);
    const int half = std::min(picture.width() / 2, picture.height() / 2);
    const int h = (half - (sq.right - sq.left) / 2) / 3;
    return QRect(0, sq.bottom + 1, picture.width(), 2 * h);
}

// A red line across the square and a caption under it.
bool ShowsCalcResult(const QImage& picture) {
    const T::Square sq = SquareOf(picture);
    const QRect square(QPoint(sq.left - 2, sq.top - 2), QPoint(sq.right + 1, sq.bottom + 1));
    return int(PixelsOf(picture, kRed, square).size()) > sq.right - sq.left &&
           !BoundsOf(picture, kBlack, CaptionBand(picture)).isEmpty();
}

// Whether the Calc button's face looks as the Store button's beside it does: the pointer's
// hover has left it.
bool CalcButtonAtRest(const QImage& picture) {
    for (int y = 2; y < 23; ++y) {
        if (PixelAt(picture, {320 + 4, y}) != PixelAt(picture, {240 + 4, y})) return false;
    }
    return true;
}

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
    for (const QPoint& p : kPoints) trelmo.LeftClick(T::PixelFor(Square(), p.x(), p.y()));
    picture = trelmo.PictureUntil(
        [](const QImage& shot) { return MarkersAre(shot, [](QPoint) { return kBlue; }); });
    for (const QPoint& p : kPoints) ExpectMarker(picture, p.x(), p.y(), true);

    trelmo.Calc();
    const QImage firstResult = trelmo.PictureUntil(ShowsCalcResult);
    ExpectCalcResult(firstResult);

    // Delete one point; the old line and caption stay until the next Calc.
    trelmo.RightClick(T::PixelFor(Square(), 55, 62));
    picture = trelmo.PictureUntil([](const QImage& shot) {
        return PixelAt(shot, T::GridPixel(SquareOf(shot), 55, 62) + QPoint(-1, -1)) == kWhite;
    });
    EXPECT_EQ(PixelAt(picture, T::GridPixel(Square(), 55, 62) + QPoint(-1, -1)), kWhite);

    trelmo.Calc();
    // The caption changes with the set: a new one shows that this Calc has drawn.
    const QImage beforeCalc = picture;
    const QImage result = trelmo.PictureUntil([&](const QImage& shot) {
        return ShowsCalcResult(shot) &&
               shot.copy(CaptionBand(shot)) != beforeCalc.copy(CaptionBand(beforeCalc));
    });
    ExpectCalcResult(result);
    EXPECT_NE(result, firstResult) << "Calc after deleting a point shows the same result";
    x.SaveScreenshot("journey-calc");
    const auto showsResult = [&](const QImage& shot) { return shot == result; };

    // Store through the real dialog: the eleven points in the order they were entered.
    const QString file = folder.filePath("class-exercise.txt");
    trelmo.Store();
    ASSERT_TRUE(trelmo.AnswerFileDialog("Output File", file));
    QByteArray expected = "11\r\n";
    for (const QPoint& p : kPoints) {
        if (p != QPoint(55, 62))
            expected += QByteArray::number(p.x()) + "   " + QByteArray::number(p.y()) + "\r\n";
    }
    // Store writes once its dialog has closed.
    XSession::WaitFor([&] { return Contents(file) == expected; });
    EXPECT_EQ(Contents(file), expected);

    // Clear: an empty square, and Calc now ends in the error box, which OK closes.
    trelmo.Clear();
    picture = trelmo.PictureUntil([](const QImage& shot) {
        return MarkersAre(shot, [](QPoint) { return kWhite; }) && PixelsOf(shot, kRed).empty();
    });
    for (const QPoint& p : kPoints) ExpectMarker(picture, p.x(), p.y(), false);
    EXPECT_EQ(CountOf(picture, kRed, picture.rect()), 0);
    trelmo.Calc();
    EXPECT_TRUE(trelmo.DismissErrorBox());

    // Read the stored file: the same markers; Calc: the same picture, pixel for pixel.
    trelmo.Read();
    ASSERT_TRUE(trelmo.AnswerFileDialog("Input File", file));
    picture = trelmo.PictureUntil([](const QImage& shot) {
        return MarkersAre(shot, [](QPoint p) { return p != kDeleted ? kBlue : kWhite; });
    });
    for (const QPoint& p : kPoints) ExpectMarker(picture, p.x(), p.y(), p != QPoint(55, 62));
    trelmo.Calc();
    EXPECT_EQ(trelmo.PictureUntil(showsResult), result);

    // Minimise and restore, cover and uncover: the picture is still there.
    trelmo.Minimise();
    trelmo.Activate();
    EXPECT_EQ(trelmo.PictureUntil(showsResult), result);
    const QRect client = trelmo.Client();
    QProcess& cover = x.Launch("xmessage", {"-geometry",
                                            "500x300+" + QString::number(client.x() + 300) + "+" +
                                                QString::number(client.y() + 200),
                                            "covering the plot"});
    ASSERT_NE(x.FindWindow("^xmessage$"), 0ul);
    EXPECT_NE(trelmo.PictureUntil([&](const QImage& shot) { return shot != result; }), result)
        << "the cover did not cover";
    cover.kill();
    cover.waitForFinished();
    EXPECT_EQ(trelmo.PictureUntil(showsResult), result);

    // Back to the normal size: Calc whitens the small client area and draws with the
    // layout of the maximised window, whose left edge falls inside it.
    const T::Square maximised = Square();
    trelmo.ToggleMaximised();
    ASSERT_EQ(trelmo.Client().size(), QSize(390, 237));
    trelmo.Calc();
    // That is the picture already there, so nothing new shows that Calc is done. The pointer
    // stays on the button and lights it up; the light goes when the pointer leaves, which the
    // program handles after the click.
    trelmo.PictureUntil([](const QImage& shot) { return !CalcButtonAtRest(shot); });
    x.MovePointer(trelmo.AtClient({200, 150}));
    picture = trelmo.PictureUntil(CalcButtonAtRest);
    EXPECT_EQ(trelmo.WindowsTitledTrelmo(), 1) << "an error box is open";
    ASSERT_EQ(trelmo.Client().size(), QSize(390, 237));
    EXPECT_EQ(PixelAt(picture, {maximised.left, 200}), kBlack);
    EXPECT_EQ(PixelAt(picture, {maximised.left - 1, 200}), kWhite);
    EXPECT_EQ(PixelAt(picture, {100, 200}), kWhite);

    // Clear maximises again and lays out anew.
    trelmo.Clear();
    picture = trelmo.PictureUntil([&](const QImage& shot) {
        return shot.width() > 1000 && trelmo.ShowsSquare(shot) && PixelsOf(shot, kBlue).empty();
    });
    EXPECT_GT(trelmo.Client().width(), 1000);
    EXPECT_EQ(PixelAt(picture, {Square().left, Square().bottom - 20}), kBlack);
    EXPECT_EQ(CountOf(picture, kBlue, picture.rect()), 0);

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}
