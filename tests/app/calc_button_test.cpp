#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/form1.h"
#include "support/recorders.h"

namespace {

class CalcButtonTest : public ::testing::Test {
  protected:
    CalcButtonTest()
        : form(std::make_unique<RecordingErrorReport>(&messages),
               std::make_unique<ScriptedFileChooser>(&dialogs)) {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.GOButton, Qt::LeftButton);
    }

    std::vector<std::string> messages;
    ScriptedFileChooser::Script dialogs;
    TForm1 form;
};

}  // namespace

TEST_F(CalcButtonTest, WithoutPointsReportsTheInvalidOperationAndLeavesThePicture) {
    const QImage before = form.FormCanvas().Image().copy();
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "不正な浮動小数点数演算命令");
    EXPECT_TRUE(form.FormCanvas().Image() == before);
    // Clear empties the set again: the same report, and the window goes on.
    QTest::mouseClick(form.ClearButton, Qt::LeftButton);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(form.isVisible());
}
