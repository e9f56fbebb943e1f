// A Read that does not end (a device, a FIFO fed forever) never freezes the window: the
// progress dialog comes, and Cancel or Exit end the read at once with an empty set.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <thread>

#include "app/desktop/threaded_read.h"
#include "app/reading/background_read.h"
#include "app/window/form1.h"
#include "core/conversions.h"
#include "support/form_waits.h"
#include "support/shown_form.h"
#include "support/temp_folder.h"

namespace {

class ResponsiveReadTest : public ShownFormTest {
  protected:
    ResponsiveReadTest() {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    struct Seen {
        QProgressDialog* dialog = nullptr;
        bool painted = false;  // the window repainted while the read ran
    };

    // Reads fileName as a file named at start does, while `during` runs from the event
    // loop once the progress dialog is up.
    Seen ReadWhile(const std::string& fileName,
                   const std::function<void(QProgressDialog*)>& during) {
        Seen seen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!seen.painted) {
                form.repaint();
                seen.painted = true;
            }
            auto* dialog = form.findChild<QProgressDialog*>();
            if (!dialog || !dialog->isVisible() || seen.dialog) return;
            seen.dialog = dialog;
            during(dialog);
        });
        look.start(20);
        form.ReadFile(NamedFile(fileName));
        EXPECT_TRUE(WaitForReadEnd(form));
        return seen;
    }
};

TEST_F(ResponsiveReadTest, CancelEndsAnEndlessReadWithAnEmptySetAndNoErrorBox) {
    QString label;
    const Seen seen = ReadWhile("/dev/zero", [&](QProgressDialog* d) {
        label = d->labelText();
        // While the read runs, Exit is the one button that works.
        EXPECT_TRUE(form.ExitButton->isEnabled());
        EXPECT_FALSE(form.CalcButton->isEnabled());
        EXPECT_FALSE(form.Plot->isEnabled());
        d->cancel();
    });
    ASSERT_NE(seen.dialog, nullptr) << "no progress dialog";
    EXPECT_TRUE(seen.painted);
    EXPECT_TRUE(label.startsWith("Reading zero\n")) << label.toStdString();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.Points().PointCount, 0);
    EXPECT_TRUE(form.CalcButton->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Plot; }));
    EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr);
}

TEST_F(ResponsiveReadTest, ExitEndsAReadOfAFifoFedWithBlanksForever) {
    TempFolder folder;
    const std::string fifo = folder / "blanks";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader of the test's own keeps the FIFO open from before the read until after it,
    // so that the feeder neither waits for the read nor sees it go; it never blocks.
    const int keeper = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(keeper, 0);
    std::atomic<bool> stop{false};
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::thread feeder([&] {
        const std::string blanks(4096, ' ');
        while (!stop) {
            if (::write(fd, blanks.data(), blanks.size()) < 0 && errno != EAGAIN) break;
        }
    });
    const Seen seen = ReadWhile(fifo, [&](QProgressDialog*) { form.ExitButton->click(); });
    stop = true;
    feeder.join();
    ::close(fd);
    ::close(keeper);
    ASSERT_NE(seen.dialog, nullptr);
    EXPECT_TRUE(seen.painted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.Points().PointCount, 0);
}

TEST_F(ResponsiveReadTest, AQuickReadShowsNoDialogAndAFailedOneItsError) {
    TempFolder folder;
    WriteBytes(folder / "in.txt", "1\r\n10   20\r\n");
    EXPECT_EQ(ReadWhile(folder / "in.txt", [](QProgressDialog*) {}).dialog, nullptr);
    EXPECT_EQ(form.Points().PointCount, 1);
    EXPECT_EQ(ReadWhile(folder / "missing.txt", [](QProgressDialog*) {}).dialog, nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"ファイルが見つかりません"});
    EXPECT_EQ(form.Points().PointCount, 0);
}

TEST(ReadProgressText, NamesTheFileAndHowFarTheReadHasCome) {
    EXPECT_EQ(ReadProgressText("in.txt", 2048, 1 << 20), "Reading in.txt\n2.00 KiB / 1.00 MiB");
    EXPECT_EQ(ReadProgressText("zero", 0, -1), "Reading zero\n0 bytes");
}

}  // namespace

namespace {

TEST_F(ResponsiveReadTest, ATerabyteSparseFileIsJudgedAtOnce) {
    TempFolder folder;
    const struct {
        const char* head;
        int points;
    } cases[] = {{"3\r\n10   20\r\n20   30\r\n30   50\r\n", 3}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        const std::string path = folder / "sparse.txt";
        WriteBytes(path, c.head);
        if (::truncate(path.c_str(), off_t{1} << 40) != 0) GTEST_SKIP() << "no sparse files here";
        const Seen seen = ReadWhile(path, [](QProgressDialog*) {});
        EXPECT_EQ(seen.dialog, nullptr) << "the read took long enough to show its progress";
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(form.Points().PointCount, c.points);
    }
}

}  // namespace

namespace {

TEST_F(ResponsiveReadTest, TheUndoKeysWaitForTheReadWhichIsOneStepAlsoWhenCancelled) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    const PlotGeometry& g = form.Geometry();
    QTest::mousePress(form.Plot, Qt::LeftButton, {},
                      QPoint(ToScreenX(g, 30) + 1, ToScreenY(g, 40) - 1));
    ASSERT_EQ(form.Points().PointCount, 1);
    const Seen seen = ReadWhile("/dev/zero", [&](QProgressDialog* d) {
        // The Read has emptied the set: an undo now would bring the point back under it.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(form.Reading());
        EXPECT_EQ(form.Points().PointCount, 0);
        d->cancel();
    });
    ASSERT_NE(seen.dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Plot; }));
    QTest::keyClick(form.Plot, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.Points().PointCount, 1);
    EXPECT_EQ(form.Plot->LastAnnouncement(), "Undone: file read. 1 point");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
