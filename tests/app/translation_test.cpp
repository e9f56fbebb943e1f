// The program's own words in the user's first interface language: Japanese for Japanese,
// English for every other, and the program's fixed texts the same in both.
#include "program/translation.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_host.h"
#include "app/reading/background_read.h"
#include "app/window/announcements.h"
#include "app/window/form1.h"
#include "app/window/plot_widget.h"
#include "core/point.h"
#include "support/recorders.h"

namespace {

// Puts the program into Japanese for the enclosing scope and takes the translator out on leaving,
// also when an ASSERT ends the test early, so that the next test starts in English. The caller of
// InstallTrelmoTranslation owns what it returns, hence the delete; the pointer may be null.
struct Japanese {
    QTranslator* translator = InstallTrelmoTranslation({"ja-JP", "en-US"});
    ~Japanese() {
        if (translator) QCoreApplication::removeTranslator(translator);
        delete translator;
    }
};

}  // namespace

TEST(Translation, JapaneseIsChosenByTheFirstLanguageOnly) {
    // Japanese in second place does not count, and neither does "jv", which shares only its first
    // letter with "ja".
    for (const QStringList& languages :
         {QStringList{}, QStringList{"en-US", "ja-JP"}, QStringList{"de-DE"}, QStringList{"C"},
          QStringList{"jv"}}) {
        QTranslator* translator = InstallTrelmoTranslation(languages);
        EXPECT_EQ(translator, nullptr) << languages.join(",").toStdString();
        // Has work to do only when the expectation above failed, since deleting null does nothing.
        delete translator;
    }
    // Region, separator and letter case make no difference: "JA_jp" is taken just as "ja" is.
    for (const QStringList& languages :
         {QStringList{"ja"}, QStringList{"ja-JP", "en"}, QStringList{"JA_jp"}}) {
        QTranslator* translator = InstallTrelmoTranslation(languages);
        EXPECT_NE(translator, nullptr) << languages.join(",").toStdString();
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

TEST(Translation, WhatIsHeardIsJapaneseWithTheNumbersAsDigits) {
    PlotChange undone;
    undone.what = PlotChange::What::Undone;
    undone.step = PlotStep::Add;
    undone.at = {51, 50};
    undone.count = 2;
    PlotChange nothing;
    nothing.what = PlotChange::What::NothingToRedo;
    // The english column is filled while no translator is installed, so it keeps its English
    // strings after the language changes below.
    const struct {
        QString english, japanese;
    } texts[] = {
        {AddedText({51, 50}, 4), "x 51、y 50 に点を追加しました。点は 4 個"},
        {DeletedText({5, 7}, 1), "x 5、y 7 の点を削除しました。点は 1 個"},
        {CursorText({50, 50}, true), "x 50、y 50、点があります"},
        {HistoryText(undone), "元に戻しました。x 51、y 50 への点の追加。点は 2 個"},
        {HistoryText(nothing), "やり直す操作はありません"},
        {PastedText(12), "点を貼り付けました。点は 12 個"},
        {PointsCopiedText(1), "点をコピーしました。点は 1 個"},
        {PictureCopiedText(), "図をコピーしました"},
        {NoPointsToCopyText(), "コピーする点がありません"},
    };
    // Without a translation, as every language but Japanese hears it.
    EXPECT_EQ(texts[0].english, "Point added at x 51, y 50. 4 points");
    EXPECT_EQ(texts[3].english, "Undone: point added at x 51, y 50. 2 points");
    // A text is translated when it is made, so from here on each function is called again.
    Japanese japanese;
    ASSERT_NE(japanese.translator, nullptr);
    EXPECT_EQ(AddedText({51, 50}, 4), texts[0].japanese);
    EXPECT_EQ(DeletedText({5, 7}, 1), texts[1].japanese);
    EXPECT_EQ(CursorText({50, 50}, true), texts[2].japanese);
    EXPECT_EQ(HistoryText(undone), texts[3].japanese);
    EXPECT_EQ(HistoryText(nothing), texts[4].japanese);
    EXPECT_EQ(PastedText(12), texts[5].japanese);
    EXPECT_EQ(PointsCopiedText(1), texts[6].japanese);
    EXPECT_EQ(PictureCopiedText(), texts[7].japanese);
    EXPECT_EQ(NoPointsToCopyText(), texts[8].japanese);
    // The keys are named as the system names them, in the sentence's own language.
    EXPECT_TRUE(PlotKeysText(DesktopHost().Keys()).startsWith("矢印キー"));
    EXPECT_TRUE(PlotKeysText(DesktopHost().Keys()).contains("Ctrl+Shift+C"));
    // Only the start is held here; what the sentence says for 0 and -1 is left open.
    EXPECT_TRUE(ReadProgressText("class.csv", 0, -1).startsWith("class.csv を読み込んでいます"));
}

TEST(Translation, ThePlotIsNamedInJapaneseAndTheFixedTextsStay) {
    // Declared before the form, so that the form is built with the translation in place and is
    // destroyed before the translator goes.
    Japanese japanese;
    ASSERT_NE(japanese.translator, nullptr);
    // The host is given pointers to messages and dialogs, so both must outlive the form.
    std::vector<std::string> messages;
    ScriptedFileChooser::Script dialogs;
    TForm1 form(std::make_unique<RecordingHost>(&messages, &dialogs));
    EXPECT_EQ(form.Plot->accessibleName(), "散布図");
    EXPECT_EQ(form.GOButton->text(), "GO");
    EXPECT_EQ(form.CalcButton->text(), "Calc");
    EXPECT_EQ(form.Label1->text(), "GOボタンをクリックして下さい");
}
