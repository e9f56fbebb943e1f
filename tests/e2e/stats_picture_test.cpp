// trelmo-stats's picture against the real window on an X display: after Read and Calc of
// the same file, the screen shows the PNG pixel for pixel, apart from the buttons.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/running_trelmo.h"

namespace {

// The row of buttons over the top-left corner of the client area.
const QRect kButtons(0, 0, 395, 25);
constexpr unsigned kBlue = 0xFF0000;

}  // namespace

TEST(StatsPicture, IsWhatTheWindowShowsAfterReadAndCalc) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString points = folder.filePath("points.txt");
    {
        QFile file(points);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("5\r\n10   20\r\n20   30\r\n30   50\r\n-7   120\r\n95   61\r\n");
    }

    XSession x;
    RunningTrelmo trelmo(x);
    trelmo.GO();
    trelmo.Read();
    ASSERT_TRUE(trelmo.AnswerFileDialog("Input File", points));
    // Calc works once the read has ended and drawn the points.
    const auto sq = RunningTrelmo::SquareFor(trelmo.ClientUnits());
    trelmo.PictureUntil([&](const QImage& shot) {
        for (const QPoint& p : {QPoint(10, 20), QPoint(20, 30), QPoint(30, 50), QPoint(95, 61)}) {
            if (PixelAt(shot, RunningTrelmo::GridPixel(sq, p.x(), p.y()) - QPoint(1, 1)) != kBlue)
                return false;
        }
        return true;
    });
    trelmo.Calc();
    const QRect client = trelmo.Client();

    const QString png = folder.filePath("out.png");
    QProcess stats;
    stats.start(QStringLiteral(TRELMO_STATS_EXE),
                {"--png", png, "--size", QString("%1x%2").arg(client.width()).arg(client.height()),
                 points});
    ASSERT_TRUE(stats.waitForFinished(30000));
    ASSERT_EQ(stats.exitCode(), 0) << stats.readAllStandardError().toStdString();

    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), client.size());
    const auto differences = [&](const QImage& shot) {
        int different = 0;
        for (int y = 0; y < client.height(); ++y) {
            for (int px = 0; px < client.width(); ++px) {
                if (kButtons.contains(px, y)) continue;
                different += picture.pixel(px, y) != shot.pixel(client.topLeft() + QPoint(px, y));
            }
        }
        return different;
    };
    // The window shows the same picture once Calc's drawing is on the screen.
    const QImage shot =
        x.ScreenshotUntil([&](const QImage& screen) { return differences(screen) == 0; });
    XSession::Save(shot, "stats-picture-window");
    const int different = differences(shot);
    EXPECT_EQ(different, 0);
}
