// What the page's screen reader hears when a control takes the focus: the control, or the
// dialog it is in as a whole, so that the error box's message is not left behind "OK".
#include "app/window/focus_text.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "app/window/form1.h"
#include "core/error_report_text.h"
#include "support/recorders.h"

TEST(FocusTextTest, AControlIsSaidWithItsDescription) {
    std::vector<std::string> messages;
    ScriptedFileChooser::Script dialogs;
    TForm1 form(std::make_unique<RecordingHost>(&messages, &dialogs));
    EXPECT_EQ(FocusText(*form.GOButton), QStringLiteral("GO. GOボタンをクリックして下さい"));
    EXPECT_EQ(FocusText(*form.ExitButton), QStringLiteral("Exit"));
}

TEST(FocusTextTest, AControlInADialogIsSaidWithTheDialogsTitleAndMessage) {
    struct Case {
        QString message, expected;
    };
    // The box's text as the error box words it: a full stop is not doubled, and one is put
    // between sentences that have none.
    for (const Case& c : {
             Case{QString::fromStdString(ErrorReportText("入力値が数値ではありません")),
                  QStringLiteral("Trelmo. 入力値が数値ではありません. OK")},
             Case{QStringLiteral("I/O エラー (5)"), QStringLiteral("Trelmo. I/O エラー (5). OK")},
         }) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Trelmo"), c.message,
                        QMessageBox::Ok);
        box.show();
        EXPECT_EQ(FocusText(*box.button(QMessageBox::Ok)), c.expected) << c.message.toStdString();
    }
}

TEST(FocusTextTest, TheProgressDialogsCancelIsSaidWithWhatIsBeingRead) {
    QProgressDialog progress(QStringLiteral("Reading class-7.txt"), QStringLiteral("Cancel"), 0,
                             100);
    progress.setWindowTitle(QStringLiteral("Trelmo"));
    progress.show();
    auto* cancel = progress.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(FocusText(*cancel), QStringLiteral("Trelmo. Reading class-7.txt. Cancel"));
}
