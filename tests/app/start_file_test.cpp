// A file named when the program starts: read once the window is up, without the dialog.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/desktop/start_file.h"
#include "app/window/form1.h"
#include "support/form_waits.h"
#include "support/recorders.h"
#include "support/temp_folder.h"

namespace {

class StartFileTest : public ::testing::Test {
  protected:
    // The window as main() makes it: shown, with the file's reading scheduled, and then
    // the event loop running.
    void Start(const std::string& path) {
        form.show();
        ReadFileAtStart(form, QString::fromStdString(path));
        EXPECT_FALSE(form.GOButton->isHidden()) << "nothing happens before the loop runs";
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.GOButton->isHidden(); }, 5000));
        ASSERT_TRUE(WaitForReadEnd(form));
    }

    std::vector<std::string> messages;
    ScriptedFileChooser::Script dialogs;
    TForm1 form{std::make_unique<RecordingHost>(&messages, &dialogs)};
    TempFolder folder;
};

}  // namespace

TEST_F(StartFileTest, TheFileIsReadOnAFreshPlotWithoutTheDialog) {
    WriteBytes(folder / "in.txt", "2\r\n10   20\r\n35   7\r\n");
    Start(folder / "in.txt");
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.Points().PointCount, 2);
    EXPECT_TRUE(dialogs.titles.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form.CalcButton->isEnabled());
}

TEST_F(StartFileTest, AFileThatFailsGoesToTheErrorBoxAndLeavesAnEmptyPlot) {
    WriteBytes(folder / "bad.txt", "2\r\n10   20\r\n35   ?\r\n");
    Start(folder / "bad.txt");
    EXPECT_EQ(messages, std::vector<std::string>{"入力値が数値ではありません"});
    EXPECT_EQ(form.Points().PointCount, 0);
    EXPECT_TRUE(form.ExitButton->isEnabled());
}
