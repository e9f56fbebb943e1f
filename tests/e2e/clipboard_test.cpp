// Paste and copy with another program on the same X display, as a person moves a class's
// data between a spreadsheet and Trelmo: xclip owns the rows that Trelmo pastes, and reads
// back what Trelmo copied, the points as text and the picture as PNG.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "support/running_trelmo.h"
#include "support/xclip.h"

namespace {

constexpr unsigned kBlue = 0xFF0000;

class ClipboardWithXclip : public ::testing::Test {
  protected:
    // xclip owns the clipboard with these bytes until another program takes it over.
    void XclipOwns(const QByteArray& bytes) {
        const QString path = folder.filePath("clip");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        x.Run("sh",
              {"-c", "xclip -selection clipboard -i \"$0\" </dev/null >/dev/null 2>&1", path});
    }
    QByteArray XclipReads(const QString& target) { return ::XclipReads(x, folder.path(), target); }
    bool MarkerShown(const QImage& shot, int px, int py) {
        const auto sq = RunningTrelmo::SquareFor(trelmo.Client().size());
        const QPoint centre = trelmo.AtClient(RunningTrelmo::GridPixel(sq, px, py));
        return PixelAt(shot, centre) == kBlue && PixelAt(shot, centre + QPoint(-2, -2)) == kBlue;
    }

    QTemporaryDir folder;
    XSession x;
    RunningTrelmo trelmo{x};
};

}  // namespace

TEST_F(ClipboardWithXclip, SpreadsheetRowsPasteAndARefusedPasteLeavesThemShown) {
    trelmo.GO();
    XclipOwns("数学\t理科\r\n62\t70\r\n85\t91\r\n40\t38\r\n");
    x.Key("ctrl+v");
    ASSERT_TRUE(XSession::WaitFor([&] {
        const QImage shot = x.Screenshot();
        return MarkerShown(shot, 62, 70) && MarkerShown(shot, 85, 91) && MarkerShown(shot, 40, 38);
    })) << "the pasted rows are not drawn";
    EXPECT_EQ(trelmo.WindowsTitledTrelmo(), 1) << "an error box is open";

    // A decimal in the rows: the error box, and the set and its picture as they were.
    XclipOwns("x\ty\n62.5\t70\n");
    x.Key("ctrl+v");
    EXPECT_TRUE(trelmo.DismissErrorBox());
    // The box stood over the plot: its place is drawn again after it has gone.
    const QImage after = x.ScreenshotUntil([&](const QImage& shot) {
        return MarkerShown(shot, 62, 70) && MarkerShown(shot, 85, 91) && MarkerShown(shot, 40, 38);
    });
    XSession::Save(after, "clipboard-refused-paste");
    EXPECT_TRUE(MarkerShown(after, 62, 70) && MarkerShown(after, 85, 91) &&
                MarkerShown(after, 40, 38));
}

TEST_F(ClipboardWithXclip, ThePointsCopyOffersTextAloneAndThePictureCopyAPng) {
    trelmo.GO();
    const auto sq = RunningTrelmo::SquareFor(trelmo.Client().size());
    for (const QPoint p : {QPoint(10, 15), QPoint(50, 45), QPoint(92, 85)}) {
        trelmo.LeftClick(RunningTrelmo::PixelFor(sq, p.x(), p.y()));
    }
    trelmo.Calc();
    // A spreadsheet takes a picture over text whenever one is offered: the points go alone.
    x.Key("ctrl+c");
    ASSERT_TRUE(XSession::WaitFor([&] {
        return XclipReads("UTF8_STRING") == "x\ty\n10\t15\n50\t45\n92\t85\n";
    })) << "the clipboard holds "
        << XclipReads("UTF8_STRING").toStdString();
    EXPECT_FALSE(XclipReads("TARGETS").contains("image/")) << XclipReads("TARGETS").toStdString();

    x.Key("ctrl+shift+c");
    ASSERT_TRUE(XSession::WaitFor([&] { return XclipReads("TARGETS").contains("image/png"); }))
        << "the clipboard offers " << XclipReads("TARGETS").toStdString();
    EXPECT_TRUE(XclipReads("UTF8_STRING").isEmpty()) << "the picture copy holds text too";
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(XclipReads("image/png"), "PNG"));
    const int side = sq.right - sq.left;
    EXPECT_GT(picture.width(), side);
    EXPECT_LT(picture.width(), side + 40);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) red += picture.pixelColor(x, y) == Qt::red;
    }
    EXPECT_GT(red, side / 2) << "no line in the copied picture";
}
