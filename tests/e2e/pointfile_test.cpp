// Store and Read through the real file dialog, as a person uses them: the path is typed
// into the dialog's name field and confirmed with Return.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "support/file_contents.h"
#include "support/running_trelmo.h"

namespace {

constexpr unsigned kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000;

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The root position of a data point's marker centre on the laid-out square.
QPoint MarkerAt(RunningTrelmo& trelmo, int x, int y) {
    const auto sq = RunningTrelmo::SquareFor(trelmo.Client().size());
    const int side = sq.right - sq.left;
    const int sx = sq.left + int(std::nearbyint(double(x) * side / 100));
    const int sy = sq.bottom - int(std::nearbyint(double(y) * side / 100));
    return trelmo.AtClient({sx, sy});
}

// A marker covers columns x - 2 to x + 1 and rows y - 2 to y + 1 of its centre.
bool ShowsMarker(const QImage& shot, QPoint centre) {
    return PixelAt(shot, centre) == kBlue && PixelAt(shot, centre + QPoint(-2, -2)) == kBlue &&
           PixelAt(shot, centre + QPoint(1, 1)) == kBlue;
}

}  // namespace

TEST(PointFiles, ReadDrawsAFilesPointsAndStoreWritesThemThroughTheDialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Written by some other editor: LF line ends and single spaces.
    const QString in = folder.filePath("in.txt");
    Write(in, "3\n0 0\n50 50\n100 25\n");

    XSession x;
    RunningTrelmo trelmo(x);
    trelmo.GO();
    trelmo.Read();
    EXPECT_TRUE(trelmo.AnswerFileDialog("Input File", in));
    // The dialog stood over the square: what it covered is drawn again after it has gone.
    const QPoint read[] = {MarkerAt(trelmo, 0, 0), MarkerAt(trelmo, 50, 50),
                           MarkerAt(trelmo, 100, 25)};
    const QPoint empty = MarkerAt(trelmo, 25, 75);
    QImage shot = x.ScreenshotUntil([&](const QImage& screen) {
        return ShowsMarker(screen, read[0]) && ShowsMarker(screen, read[1]) &&
               ShowsMarker(screen, read[2]) && PixelAt(screen, empty) == kWhite;
    });
    XSession::Save(shot, "pointfile-read");
    EXPECT_TRUE(ShowsMarker(shot, MarkerAt(trelmo, 0, 0)));
    EXPECT_TRUE(ShowsMarker(shot, MarkerAt(trelmo, 50, 50)));
    EXPECT_TRUE(ShowsMarker(shot, MarkerAt(trelmo, 100, 25)));
    EXPECT_EQ(PixelAt(shot, MarkerAt(trelmo, 25, 75)), kWhite);

    // The dialog offers the name chosen last: Return alone stores over the file just read,
    // now in the program's own form. Store writes once its dialog has closed.
    const QByteArray stored = "3\r\n0   0\r\n50   50\r\n100   25\r\n";
    trelmo.Store();
    EXPECT_TRUE(trelmo.AnswerFileDialog("Output File", ""));
    XSession::WaitFor([&] { return Contents(in) == stored; });
    EXPECT_EQ(Contents(in), stored);

    const QString out = folder.filePath("stored.txt");
    trelmo.Store();
    EXPECT_TRUE(trelmo.AnswerFileDialog("Output File", out));
    XSession::WaitFor([&] { return Contents(out) == stored; });
    EXPECT_EQ(Contents(out), stored);
    EXPECT_EQ(trelmo.WindowsTitledTrelmo(), 1) << "an error box is open";

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}

TEST(PointFiles, AMalformedFileShowsTheErrorBoxAndLeavesAnEmptySquare) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString good = folder.filePath("good.txt");
    const QString bad = folder.filePath("bad.txt");
    Write(good, "2\r\n20   30\r\n70   60\r\n");
    Write(bad, "2\r\n20   30\r\n70   sixty\r\n");

    XSession x;
    RunningTrelmo trelmo(x);
    trelmo.GO();
    trelmo.Read();
    EXPECT_TRUE(trelmo.AnswerFileDialog("Input File", good));
    const QPoint marker = MarkerAt(trelmo, 20, 30);
    ASSERT_TRUE(XSession::WaitFor([&] { return ShowsMarker(x.Screenshot(), marker); }));

    trelmo.Read();
    EXPECT_TRUE(trelmo.AnswerFileDialog("Input File", bad));
    // The error box carries the application's title, beside the window of the same name.
    EXPECT_TRUE(XSession::WaitFor([&] { return trelmo.WindowsTitledTrelmo() == 2; }));
    x.SaveScreenshot("pointfile-read-error");
    EXPECT_TRUE(trelmo.DismissErrorBox());

    // The empty square that the failed read leaves, once the box's place is drawn again.
    const auto sq = RunningTrelmo::SquareFor(trelmo.Client().size());
    const QPoint edge = trelmo.AtClient({sq.left, (sq.top + sq.bottom) / 2});
    const QPoint gone[] = {MarkerAt(trelmo, 20, 30), MarkerAt(trelmo, 70, 60)};
    const QImage shot = x.ScreenshotUntil([&](const QImage& screen) {
        return PixelAt(screen, gone[0]) == kWhite && PixelAt(screen, gone[1]) == kWhite &&
               PixelAt(screen, edge) == kBlack;
    });
    XSession::Save(shot, "pointfile-after-error");
    EXPECT_EQ(PixelAt(shot, MarkerAt(trelmo, 20, 30)), kWhite);
    EXPECT_EQ(PixelAt(shot, MarkerAt(trelmo, 70, 60)), kWhite);
    EXPECT_EQ(PixelAt(shot, trelmo.AtClient({sq.left, (sq.top + sq.bottom) / 2})), kBlack);

    // Nothing of the earlier set survives: storing now writes an empty set.
    const QString out = folder.filePath("after.txt");
    trelmo.Store();
    EXPECT_TRUE(trelmo.AnswerFileDialog("Output File", out));
    XSession::WaitFor([&] { return Contents(out) == "0\r\n"; });
    EXPECT_EQ(Contents(out), "0\r\n");

    trelmo.Exit();
    EXPECT_EQ(trelmo.WaitForExit(), 0);
}
