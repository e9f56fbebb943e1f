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
    trelmo.Calc();
    RunningTrelmo::Settle();
    const QRect client = trelmo.Client();
    const QImage shot = x.SaveScreenshot("stats-picture-window");

    const QString png = folder.filePath("out.png");
    QProcess stats;
    stats.start(QStringLiteral(TRELMO_STATS_EXE),
                {"--png", png, "--size", QString("%1x%2").arg(client.width()).arg(client.height()),
                 points});
    ASSERT_TRUE(stats.waitForFinished(30000));
    ASSERT_EQ(stats.exitCode(), 0) << stats.readAllStandardError().toStdString();

    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), client.size());
    int different = 0;
    for (int y = 0; y < client.height(); ++y) {
        for (int px = 0; px < client.width(); ++px) {
            if (kButtons.contains(px, y)) continue;
            different += picture.pixel(px, y) != shot.pixel(client.topLeft() + QPoint(px, y));
        }
    }
    EXPECT_EQ(different, 0);
}
