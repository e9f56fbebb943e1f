// Qt's own texts in the user's language, the program's own texts as they are. Runs once
// per locale, chosen before the application starts, as a user's session would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <clocale>
#include <map>

#include "app/desktop/desktop_host.h"
#include "app/desktop/dialog_file_chooser.h"
#include "app/desktop/qt_translations.h"
#include "app/window/form1.h"
#include "support/file_dialog_probe.h"

namespace {

bool translationsInstalled = false;

// The file dialog's buttons as Qt's translators wrote them.
struct DialogTexts {
    QString save;
    QString open;
    QString cancel;
};

const std::map<std::string, DialogTexts> kExpected = {
    {"ja_JP.UTF-8", {"保存(&S)", "開く(&O)", "キャンセル"}},
    {"de_DE.UTF-8", {"S&peichern", "&Öffnen", "Abbrechen"}},
};

const DialogTexts& Expected() {
    return kExpected.at(qEnvironmentVariable("LC_ALL").toStdString());
}

}  // namespace

TEST(QtTranslations, TheLocaleIsTheSystemsAndItsTranslationIsInstalled) {
    ASSERT_EQ(kExpected.count(qEnvironmentVariable("LC_ALL").toStdString()), 1u);
    // The C library took the locale too: it has been generated.
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), qgetenv("LC_ALL").toStdString());
    EXPECT_TRUE(translationsInstalled);
}

TEST(QtTranslations, TheFileDialogsButtonsSpeakTheUsersLanguage) {
    QWidget parent;
    DialogFileChooser chooser(&parent);
    const FileDialogVisit store =
        VisitFileDialog(chooser, "Output File", FileDialogPurpose::Save, std::nullopt);
    EXPECT_EQ(store.acceptText, Expected().save);
    EXPECT_EQ(store.cancelText, Expected().cancel);
    const FileDialogVisit read =
        VisitFileDialog(chooser, "Input File", FileDialogPurpose::Open, std::nullopt);
    EXPECT_EQ(read.acceptText, Expected().open);
}

TEST(QtTranslations, TheProgramsOwnTextsStayAsTheyAre) {
    TForm1 form{std::make_unique<DesktopHost>()};
    EXPECT_EQ(form.windowTitle(), "Trelmo");
    EXPECT_EQ(form.Label1->text(), "GOボタンをクリックして下さい");
    const std::vector<std::pair<QPushButton*, const char*>> captions = {
        {form.GOButton, "GO"},   {form.ExitButton, "Exit"}, {form.ClearButton, "Clear"},
        {form.RdButton, "Read"}, {form.WrButton, "Store"},  {form.CalcButton, "Calc"},
    };
    for (const auto& [button, caption] : captions) EXPECT_EQ(button->text(), caption);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    translationsInstalled = InstallQtTranslations(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
