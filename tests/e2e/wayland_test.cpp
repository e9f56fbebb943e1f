// The window under a tiling Wayland compositor (sway), with Qt's native Wayland platform.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "e2e/wayland_session.h"
#include "support/running_trelmo.h"
#include "support/x_session.h"
#include "version.h"

namespace {

constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF,
                   kButtonFace = 0xF0F0F0;
// The Wayland app id, by which sway knows the window: the desktop entry's id.
const QString kAppId = QString::fromUtf8(kTrelmoAppId.data(), kTrelmoAppId.size());

using T = RunningTrelmo;

// The number of pixels of the colour inside the rectangle.
int CountColour(const QImage& shot, const QRect& area, unsigned colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += PixelAt(shot, {x, y}) == colour;
    }
    return n;
}

}  // namespace

TEST(Wayland, GOLaysOutAtOnceOnTheTiledWindowAndClicksCalcAndExitWork) {
    WaylandSession sway;
    QProcess& trelmo = sway.Launch(TRELMO_EXE);
    // Shown once the form's face colour is on the screen where sway says the client is,
    // under sway's title bar; sway settles the place while it maps the window.
    QRect client;
    ASSERT_TRUE(XSession::WaitFor([&] {
        client = sway.ClientArea(kAppId);
        if (client.isEmpty() || client.top() == 0) return false;
        const QImage shot = sway.Screenshot();
        return PixelAt(shot, client.topLeft() + QPoint(380, 230)) == kButtonFace &&
               PixelAt(shot, client.topLeft() + QPoint(380, -1)) != kButtonFace;
    }));
    // sway tiles the window over the whole output, under its title bar.
    const QRect area = sway.WindowArea(kAppId);
    ASSERT_EQ(area.width(), sway.Output().width());
    ASSERT_EQ(area.bottom(), sway.Output().height() - 1);
    ASSERT_LT(area.top(), 40);
    const QPoint o = client.topLeft();
    // A place beside GO, away from the pointer, turns white when GO has laid the plot out.
    const QPoint probe = o + QPoint(110, 150);

    // sway answers the maximise with the same size and no maximised state: GO has nothing
    // to wait for. The plot must be there before a second's wait for the window manager
    // could have ended; the bound leaves room for a busy machine and the tools' own time.
    QElapsedTimer sinceClick;
    sinceClick.start();
    sway.Click(o + QPoint(144 + 37, 104 + 12));
    ASSERT_TRUE(XSession::WaitFor([&] { return sway.PixelOnScreen(probe) == kWhite; }));
    const qint64 goMs = sinceClick.elapsed();
    RecordProperty("go_ms", int(goMs));
    std::printf("GO under sway: laid out %lld ms after the click\n", goMs);
    EXPECT_LT(goMs, 900);

    sway.ParkPointer();
    const auto sq = T::SquareFor(client.size());
    QImage shot = sway.SaveScreenshot("wayland-after-go");
    const int midX = (sq.left + sq.right) / 2, midY = (sq.top + sq.bottom) / 2;
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.left, midY)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.right - 1, midY)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(midX, sq.top)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(midX, sq.bottom - 1)), kBlack);
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.left - 1, midY)), kWhite);
    EXPECT_EQ(PixelAt(shot, o + QPoint(client.width() - 2, client.height() - 2)), kWhite);

    const QPoint points[] = {{10, 20}, {20, 30}, {30, 50}, {90, 80}};
    for (const QPoint& p : points) sway.Click(o + T::PixelFor(sq, p.x(), p.y()));
    sway.Click(o + QPoint(320 + 37, 12));  // Calc
    sway.ParkPointer();
    ASSERT_TRUE(XSession::WaitFor([&] {
        shot = sway.Screenshot();
        return CountColour(shot,
                           QRect(o + QPoint(sq.left, sq.top), o + QPoint(sq.right, sq.bottom)),
                           kRed) > 0;
    }));
    shot = sway.SaveScreenshot("wayland-calc");
    for (const QPoint& p : points) {
        const QPoint at = o + T::GridPixel(sq, p.x(), p.y());
        EXPECT_EQ(PixelAt(shot, at + QPoint(-1, -1)), kBlue) << p.x() << "," << p.y();
        EXPECT_NE(PixelAt(shot, at + QPoint(3, 0)), kBlue) << p.x() << "," << p.y();
    }
    // The line runs across the square; the caption is black ink under it.
    EXPECT_GT(CountColour(shot, QRect(o + QPoint(sq.left, sq.top), o + QPoint(sq.right, sq.bottom)),
                          kRed),
              sq.right - sq.left);
    EXPECT_GT(CountColour(shot,
                          QRect(o + QPoint(sq.left, sq.bottom + 2),
                                o + QPoint(sq.right, client.height() - 1)),
                          kBlack),
              50);

    sway.Click(o + QPoint(37, 12));  // Exit
    ASSERT_TRUE(trelmo.waitForFinished(5000));
    EXPECT_EQ(trelmo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(trelmo.exitCode(), 0);
}

TEST(Wayland, AFileNamedOnTheCommandLineIsShownOnTheFullWindowWithoutAClick) {
    QTemporaryDir folder;
    const QString path = folder.filePath("points.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("3\r\n10   20\r\n50   50\r\n90   80\r\n");
    file.close();

    WaylandSession sway;
    QProcess& trelmo = sway.Launch(TRELMO_EXE, {path});
    // No click: the program lays the plot out itself and draws the file's points.
    QRect client;
    QImage shot;
    ASSERT_TRUE(XSession::WaitFor([&] {
        client = sway.ClientArea(kAppId);
        if (client.isEmpty() || client.top() == 0) return false;
        shot = sway.Screenshot();
        const auto sq = T::SquareFor(client.size());
        return PixelAt(shot, client.topLeft() + T::GridPixel(sq, 50, 50)) == kBlue;
    })) << (sway.SaveScreenshot("wayland-file-argument-failed"), "");
    shot = sway.SaveScreenshot("wayland-file-argument");
    const QPoint o = client.topLeft();
    const auto sq = T::SquareFor(client.size());
    for (const QPoint& p : {QPoint(10, 20), QPoint(50, 50), QPoint(90, 80)}) {
        EXPECT_EQ(PixelAt(shot, o + T::GridPixel(sq, p.x(), p.y()) + QPoint(-1, -1)), kBlue)
            << p.x() << "," << p.y();
    }
    EXPECT_EQ(PixelAt(shot, o + QPoint(sq.left, (sq.top + sq.bottom) / 2)), kBlack);
    // The prompt and GO are gone; the buttons are live: Exit ends the program.
    EXPECT_EQ(PixelAt(shot, o + QPoint(110, 150)), kWhite);
    sway.Click(o + QPoint(37, 12));
    ASSERT_TRUE(trelmo.waitForFinished(5000));
    EXPECT_EQ(trelmo.exitCode(), 0);
}

TEST(Wayland, RowsPastedFromWlCopyAndCopiesThatWlPasteReadsAsRowsAndAsPng) {
    WaylandSession sway;
    sway.Launch(TRELMO_EXE);
    QRect client;
    ASSERT_TRUE(XSession::WaitFor([&] {
        client = sway.ClientArea(kAppId);
        return !client.isEmpty() && client.top() > 0 &&
               PixelAt(sway.Screenshot(), client.topLeft() + QPoint(380, 230)) == kButtonFace;
    }));
    const QPoint o = client.topLeft();
    sway.Click(o + QPoint(144 + 37, 104 + 12));  // GO
    ASSERT_TRUE(
        XSession::WaitFor([&] { return sway.PixelOnScreen(o + QPoint(110, 150)) == kWhite; }));
    sway.ParkPointer();
    const auto sq = T::SquareFor(client.size());

    // A spreadsheet's rows, owned by wl-copy, pasted with Ctrl+V.
    sway.Shell("printf '数学\\t理科\\n62\\t70\\n85\\t91\\n' | wl-copy --type text/plain");
    sway.CtrlKey("v");
    ASSERT_TRUE(XSession::WaitFor([&] {
        const QImage shot = sway.Screenshot();
        return PixelAt(shot, o + T::GridPixel(sq, 62, 70) + QPoint(-1, -1)) == kBlue &&
               PixelAt(shot, o + T::GridPixel(sq, 85, 91) + QPoint(-1, -1)) == kBlue;
    })) << "the rows wl-copy holds are not drawn";

    // Ctrl+C: the rows alone; Ctrl+Shift+C: the picture alone.
    sway.CtrlKey("c");
    ASSERT_TRUE(XSession::WaitFor([&] {
        return sway.Shell("wl-paste --no-newline --type text/plain") == "x\ty\n62\t70\n85\t91\n";
    })) << sway.Shell("wl-paste --list-types").toStdString();
    EXPECT_FALSE(sway.Shell("wl-paste --list-types").contains("image/"));
    sway.CtrlKey("c", true);
    ASSERT_TRUE(XSession::WaitFor([&] {
        return sway.Shell("wl-paste --list-types").contains("image/png");
    })) << sway.Shell("wl-paste --list-types").toStdString();
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(sway.Shell("wl-paste --type image/png"), "PNG"));
    EXPECT_GT(picture.width(), sq.right - sq.left);
    EXPECT_LT(picture.width(), sq.right - sq.left + 40);
}
