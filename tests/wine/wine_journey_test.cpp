// The Windows program under Wine, in a real X window, used as a person uses it: GO,
// points by mouse, Calc, a copy read by another program, Store and Read through the
// system's file dialog, Exit. The picture is held to the one the drawing code makes for
// the same client size and points.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point.h"
#include "document/calc_picture.h"
#include "document/layout.h"
#include "support/file_contents.h"
#include "support/image_pixels.h"
#include "support/running_trelmo.h"
#include "support/windows_build.h"
#include "support/xclip.h"

namespace {

constexpr unsigned kBlack = 0x000000, kBlue = 0xFF0000, kRed = 0x0000FF;

using T = RunningTrelmo;

// The name Wine gives a Linux path: the whole file system is drive Z:.
QString WineName(const QString& path) {
    return "Z:" + QString(path).replace('/', '\\');
}

class WineJourney : public ::testing::Test {
  protected:
    WineJourney() { RestartWine(); }
    ~WineJourney() override { RestartWine(); }

    XSession x;
};

TEST_F(WineJourney, GOPointsCalcStoreReadAndExit) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    T trelmo(x, {}, {WindowsProgram("trelmo.exe")}, WineRunner());

    // Start: the small window with the prompt; GO maximises it.
    EXPECT_EQ(trelmo.Client().size(), QSize(390, 237));
    trelmo.GO();
    const QSize client = trelmo.ClientUnits();
    ASSERT_GT(client.width(), 1000);
    const T::Square sq = T::SquareFor(client);

    const std::vector<Point> points = {{10, 15}, {20, 22}, {25, 35}, {35, 30}, {40, 48},
                                       {50, 45}, {55, 62}, {65, 58}, {70, 75}, {85, 88}};
    for (const Point& p : points) trelmo.LeftClick(T::PixelFor(sq, p.X, p.Y));
    const auto marksEveryPoint = [&](const QImage& picture) {
        return std::all_of(points.begin(), points.end(), [&](const Point& p) {
            return PixelAt(picture, T::GridPixel(sq, p.X, p.Y) + QPoint(-1, -1)) == kBlue;
        });
    };
    // The clicks have all been taken once each point's marker shows.
    trelmo.PictureUntil(marksEveryPoint);

    // The model: the same layout and Calc picture on a canvas of the same size.
    Canvas canvas(client.width(), client.height());
    PlotGeometry g;
    LayOutPlot(canvas, g);
    DrawCalcPicture(canvas, g, points, ".");
    const QImage model = canvas.Image();

    trelmo.Calc();
    const QRect band(0, sq.bottom + 2, client.width(), client.height() - sq.bottom - 2);
    const int belowButtons = 25;
    const QRect plot(0, belowButtons, client.width(), sq.bottom + 2 - belowButtons);
    const auto differingFromModel = [&](const QImage& shown) {
        int differing = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x) {
                if (ColourAt(shown, x, y) != ColourAt(model, x, y)) ++differing;
            }
        }
        return differing;
    };
    // Calc has drawn once the square is the model's and a caption stands under it.
    const QImage shown = trelmo.PictureUntil([&](const QImage& picture) {
        return differingFromModel(picture) == 0 && !PixelsOf(picture, kBlack, band).empty();
    });
    x.SaveScreenshot("wine-journey-calc");

    // Frame, markers and line: every pixel from below the buttons down to the caption's
    // band is the model's.
    const int differing = differingFromModel(shown);
    EXPECT_EQ(differing, 0) << "pixels of the square differ from the model's";
    EXPECT_GT(PixelsOf(shown, kRed, plot).size(), std::size_t(sq.right - sq.left));
    EXPECT_EQ(PixelsOf(shown, kBlue, plot).size(), PixelsOf(model, kBlue, plot).size());

    // The caption: written in the same band, centred as the model's, in whatever face
    // this Windows has for Japanese.
    const QRect ink = BoundsOf(PixelsOf(shown, kBlack, band));
    const QRect modelInk = BoundsOf(PixelsOf(model, kBlack, band));
    ASSERT_FALSE(ink.isEmpty()) << "no caption under the square";
    EXPECT_NEAR(ink.center().x(), modelInk.center().x(), 4);
    EXPECT_NEAR(ink.center().y(), modelInk.center().y(), modelInk.height() / 2 + 2);

    // Ctrl+C and Ctrl+Shift+C, each read back by another program through the X clipboard
    // that Wine bridges: the rows as text alone, then the picture cropped round the square.
    QByteArray rows = "x\ty\n";
    for (const Point& p : points) {
        rows += QByteArray::number(p.X) + '\t' + QByteArray::number(p.Y) + '\n';
    }
    x.Key("ctrl+c");
    ASSERT_TRUE(XSession::WaitFor([&] {
        return XclipReads(x, folder.path(), "UTF8_STRING").replace("\r\n", "\n") == rows;
    })) << "the clipboard holds "
        << XclipReads(x, folder.path(), "UTF8_STRING").toStdString();
    EXPECT_FALSE(XclipReads(x, folder.path(), "TARGETS").contains("image/"))
        << "the points copy offers a picture: "
        << XclipReads(x, folder.path(), "TARGETS").toStdString();
    x.Key("ctrl+shift+c");
    QByteArray targets;
    ASSERT_TRUE(XSession::WaitFor([&] {
        targets = XclipReads(x, folder.path(), "TARGETS");
        return targets.contains("image/png");
    })) << "the clipboard offers "
        << targets.toStdString();
    QImage copied;
    ASSERT_TRUE(copied.loadFromData(XclipReads(x, folder.path(), "image/png"), "PNG"));
    const int side = sq.right - sq.left;
    EXPECT_GT(copied.width(), side);
    EXPECT_LT(copied.width(), side + 40);
    EXPECT_GT(PixelsOf(copied, kRed).size(), std::size_t(side / 2))
        << "no line in the copied picture";

    // Store through the system's dialog: the points in the order they were entered.
    const QString file = folder.filePath("class-exercise.txt");
    trelmo.Store();
    const bool stored = trelmo.AnswerFileDialog("Output File", WineName(file));
    if (!stored) x.SaveScreenshot("wine-journey-store-dialog");
    ASSERT_TRUE(stored);
    QByteArray expected = QByteArray::number(qsizetype(points.size())) + "\r\n";
    for (const Point& p : points) {
        expected += QByteArray::number(p.X) + "   " + QByteArray::number(p.Y) + "\r\n";
    }
    // Store writes once its dialog has closed.
    XSession::WaitFor([&] { return Contents(file) == expected; });
    EXPECT_EQ(Contents(file), expected);

    // Clear, then Read it back: Calc shows the same picture, pixel for pixel.
    trelmo.Clear();
    const QImage cleared =
        trelmo.PictureUntil([](const QImage& picture) { return PixelsOf(picture, kBlue).empty(); });
    EXPECT_TRUE(PixelsOf(cleared, kBlue).empty());
    // Read offers the name stored last, in its own folder: accepting it reads that file.
    trelmo.Read();
    ASSERT_TRUE(trelmo.AnswerFileDialog("Input File", ""));
    // Calc works once the read has ended and drawn the points.
    trelmo.PictureUntil(marksEveryPoint);
    trelmo.Calc();
    // The picture under the buttons: which button shows the focus depends on when the
    // first picture was taken.
    const QRect underButtons(0, 26, shown.width(), shown.height() - 26);
    const QImage readBack = trelmo.PictureUntil([&](const QImage& picture) {
        return picture.copy(underButtons) == shown.copy(underButtons);
    });
    EXPECT_EQ(readBack.copy(underButtons), shown.copy(underButtons));
    if (readBack.copy(underButtons) != shown.copy(underButtons)) {
        x.SaveScreenshot("wine-journey-read-back");
    }

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(30000), 0);
}

}  // namespace
