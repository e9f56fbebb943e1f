// A file dropped on the window: read as Read reads it, without the dialog.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "app/window/form1.h"
#include "support/form_waits.h"
#include "support/shown_form.h"
#include "support/temp_folder.h"

namespace {

// Adds dropping to the shown form. The base class supplies the form, the scripted dialogs and the
// recorded messages, so a test can tell whether a drop opened a dialog or reported an error.
class FileDropTest : public ShownFormTest {
  protected:
    // Entering and dropping are answered separately, because Qt asks the window twice: once when
    // the drag arrives and again when the button is let go.
    struct Answer {
        bool enterAccepted;
        bool dropAccepted;
    };

    // Drags the data onto the middle of the window and drops it there, as Qt delivers a
    // drag from another program; then lets the window do what the drop asked for.
    Answer DropOnForm(const QMimeData& data) {
        const QPoint at(form.width() / 2, form.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.Plot, &enter);
        // Sent even if the entering drag was refused, so the drop's own answer is tested too and
        // does not lean on the first one.
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.Plot, &drop);
        QCoreApplication::processEvents();
        // Reading may still be going on after the events are handled; without this wait the checks
        // could see a half-finished state.
        EXPECT_TRUE(WaitForReadEnd(form));
        return {enter.isAccepted(), drop.isAccepted()};
    }

    Answer DropFiles(const QList<QUrl>& urls) {
        // Lives until DropOnForm returns, as the drag and drop events only point at it and do not
        // own it.
        QMimeData data;
        data.setUrls(urls);
        return DropOnForm(data);
    }

    static QUrl FileUrl(const std::string& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path));
    }

    // Keeps the table's order and its repeats, so a comparison also notices points that were
    // reordered or merged.
    std::vector<std::pair<int, int>> PointsInTable() {
        std::vector<std::pair<int, int>> points;
        Traverse(form.Points(), [&](std::int32_t x, std::int32_t y) { points.push_back({x, y}); });
        return points;
    }

    TempFolder folder;
};

}  // namespace

TEST_F(FileDropTest, ADroppedFileStartsThePlotAndIsReadWithoutTheDialog) {
    WriteBytes(folder / "in.txt", "3\r\n10   20\r\n-5   250\r\n10   20\r\n");
    // Even before the first GO: the drop does GO itself.
    const Answer answer = DropFiles({FileUrl(folder / "in.txt")});
    EXPECT_TRUE(answer.enterAccepted);
    EXPECT_TRUE(answer.dropAccepted);
    EXPECT_TRUE(dialogs.titles.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(form.GOButton->isVisible());
    EXPECT_TRUE(form.CalcButton->isEnabled());
    EXPECT_EQ(PointsInTable(), (std::vector<std::pair<int, int>>{{10, 20}, {-5, 250}, {10, 20}}));
    // copy() gives a picture with pixels of its own, which later drawing on the canvas cannot
    // reach.
    const QImage dropped = form.FormCanvas().Image().copy();

    // Read of the same file through the dialog gives the same set and picture.
    dialogs.answers.push_back(folder / "in.txt");
    QTest::mouseClick(form.RdButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForReadEnd(form));
    EXPECT_EQ(PointsInTable(), (std::vector<std::pair<int, int>>{{10, 20}, {-5, 250}, {10, 20}}));
    EXPECT_EQ(form.FormCanvas().Image(), dropped);
}

TEST_F(FileDropTest, AFileThatFailsIsReportedAsReadReportsItAndLeavesAnEmptyPlot) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    // Taken after GO, so it has the same size as the pictures it is compared with; images of
    // different sizes are never equal.
    const QImage emptyPlot = form.FormCanvas().Image().copy();
    WriteBytes(folder / "good.txt", "2\r\n10   20\r\n35   7\r\n");
    WriteBytes(folder / "bad-number.txt", "2\r\n1   2\r\n3   x\r\n");
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"bad-number.txt", "入力値が数値ではありません"},
        {"missing.txt", "ファイルが見つかりません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Two points are loaded first, so the empty set below can only come from the failed read.
        // In bad-number.txt the pair 1, 2 is good and the second one fails, yet the first is not
        // kept either.
        DropFiles({FileUrl(folder / "good.txt")});
        ASSERT_EQ(form.Points().PointCount, 2);
        // Messages pile up over the rows: without this, the second row would also find the first
        // row's message.
        messages.clear();

        DropFiles({FileUrl(folder / c.file)});
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(form.Points().PointCount, 0);
        EXPECT_EQ(form.FormCanvas().Image(), emptyPlot);
    }
}

TEST_F(FileDropTest, AnythingButOneLocalFileIsRefusedAndChangesNothing) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    WriteBytes(folder / "a.txt", "1\r\n10   20\r\n");
    WriteBytes(folder / "b.txt", "1\r\n30   40\r\n");
    // One point is on the plot beforehand, so that clearing it or reading b.txt, which holds 30,
    // 40, would show.
    DropFiles({FileUrl(folder / "a.txt")});
    ASSERT_EQ(form.Points().PointCount, 1);
    const QImage before = form.FormCanvas().Image().copy();

    QMimeData twoFiles;
    twoFiles.setUrls({FileUrl(folder / "a.txt"), FileUrl(folder / "b.txt")});
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/b.txt")});
    QMimeData text;
    // Names a file that exists, but as plain text and not as a URL, which is not enough.
    text.setText(QString::fromStdString(folder / "b.txt"));
    QMimeData nothing;
    const std::pair<const char*, const QMimeData*> drops[] = {
        {"two files", &twoFiles}, {"remote", &remote}, {"text", &text}, {"empty", &nothing}};
    for (const auto& [name, data] : drops) {
        SCOPED_TRACE(name);
        const Answer answer = DropOnForm(*data);
        EXPECT_FALSE(answer.enterAccepted);
        EXPECT_FALSE(answer.dropAccepted);
        EXPECT_EQ(PointsInTable(), (std::vector<std::pair<int, int>>{{10, 20}}));
        EXPECT_EQ(form.FormCanvas().Image(), before);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileDropTest, ALatin1NameFromAFileManagerIsRead) {
    // A file manager sends the name's bytes percent-encoded, whatever they are.
    WriteBytes(folder / "caf\xe9.txt", "1\r\n10   20\r\n");
    // The slash is left out of the encoding so that the path keeps its folders, while the byte
    // 0xE9 becomes %E9. FileUrl would not do here: it goes through QString::fromStdString, which
    // expects UTF-8 and would lose that byte.
    const QByteArray encoded =
        QByteArray::fromStdString(folder / "caf\xe9.txt").toPercentEncoding("/");
    const Answer answer = DropFiles({QUrl::fromEncoded("file://" + encoded)});
    EXPECT_TRUE(answer.dropAccepted);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(PointsInTable(), (std::vector<std::pair<int, int>>{{10, 20}}));
}
