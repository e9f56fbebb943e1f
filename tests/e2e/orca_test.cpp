// The window as a blind user meets it: Orca, the screen reader, runs on the same private
// desktop, the keys go in through xdotool, and the tests assert on what Orca speaks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/orca_session.h"

namespace {

using ::testing::ElementsAre;

// The utterances as standard strings, which gtest prints readably on a failure.
std::vector<std::string> Said(const OrcaSession::Speech& speech) {
    std::vector<std::string> lines;
    for (const QString& line : speech.lines) lines.push_back(line.toStdString());
    return lines;
}

const QString kPrompt = QStringLiteral("GOボタンをクリックして下さい");

// A session whose Orca has heard Trelmo start, with GO focused.
class OrcaFirst : public ::testing::Test {
  protected:
    void SetUp() override {
        session.StartTrelmo();
        const auto said = session.WaitForSpeech(kPrompt);
        ASSERT_TRUE(said.heard) << said;
        start = said;
    }

    // Presses each step's keys and expects Orca to say its words.
    struct Step {
        const char* keys;
        const char* heard;
    };
    void ExpectHeard(std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            session.Keys(QString::fromUtf8(step.keys));
            const auto said = session.WaitForSpeech(QString::fromUtf8(step.heard));
            EXPECT_TRUE(said.heard) << step.keys << ": " << said;
        }
    }

    OrcaSession session;
    OrcaSession::Speech start;
};

}  // namespace

TEST_F(OrcaFirst, AtStartOrcaSpeaksTheWindowTitleTheFocusedGOButtonAndThePrompt) {
    EXPECT_THAT(Said(start), ElementsAre("Screen reader on.", "Trelmo.", "GO push button.",
                                         "GOボタンをクリックして下さい."));
}

TEST_F(OrcaFirst, SpaceOnGOMaximisesTheWindowAndTheFocusMovesToThePlot) {
    RunningTrelmo& trelmo = session.Trelmo();
    const QSize before = trelmo.Client().size();
    session.Key("space");
    const QRect client = session.X().WaitForNewSize(trelmo.Window(), before);
    EXPECT_GT(client.width(), 1000);  // maximised on the 1280 x 800 screen

    // GO hides itself; the focus lands on the plot, which Orca reads out.
    const auto said = session.WaitForSpeech("0 points");
    ASSERT_TRUE(said.heard) << said;
    EXPECT_THAT(Said(said), ElementsAre("space", "Scatter plot chart.", "0 points.")) << said;
}

TEST_F(OrcaFirst, AfterGOTabVisitsEveryButtonInTheOrderOnTheScreenThenThePlot) {
    session.Key("space");
    ASSERT_TRUE(session.WaitForSpeech("0 points").heard);

    for (const char* next : {"Exit push button.", "Clear push button.", "Read push button.",
                             "Store push button.", "Calc push button.", "Scatter plot chart."}) {
        session.Key("Tab");
        const auto said = session.WaitForSpeech(QString::fromUtf8(next));
        EXPECT_THAT(Said(said), ElementsAre("tab", next)) << said;
    }
}

TEST(OrcaLater, AnOrcaStartedAfterTrelmoFindsTheWindowAndTheFocusedGOButton) {
    OrcaSession session(OrcaSession::Start::OrcaLater);
    session.StartTrelmo();
    session.StartOrca();
    const auto said = session.WaitForSpeech(kPrompt);
    ASSERT_TRUE(said.heard) << said;
    EXPECT_THAT(Said(said), ElementsAre("Screen reader on.", "Trelmo.", "GO push button.",
                                        "GOボタンをクリックして下さい."));
}

// On a loaded machine the accessibility bus launcher can answer Trelmo later than the window
// manager activates its window: the window is shown only once Trelmo is on the bus, so
// that Orca hears it start as on a quiet one.
TEST(OrcaSlowBus, TheWindowIsHeardAtStartWhenTheAccessibilityBusAnswersLate) {
    OrcaSession session;
    session.StartTrelmoBehindSlowBus(std::chrono::milliseconds(400));
    const auto said = session.WaitForSpeech(kPrompt);
    ASSERT_TRUE(said.heard) << said;
    EXPECT_THAT(Said(said), ElementsAre("Screen reader on.", "Trelmo.", "GO push button.",
                                        "GOボタンをクリックして下さい."));
}

TEST_F(OrcaFirst, TheCursorEachEditAndTheCountAreHeard) {
    session.Key("space");
    ASSERT_TRUE(session.WaitForSpeech("0 points").heard);
    ExpectHeard({
        {"Right", "notification x 51, y 50."},
        {"space", "notification Point added at x 51, y 50. 1 point."},
        {"Return", "notification Point already at x 51, y 50. 1 point."},
        {"Left", "notification x 50, y 50."},
        {"shift+Up", "notification x 50, y 60."},
        {"space", "notification Point added at x 50, y 60. 2 points."},
        {"Down", "notification x 50, y 59."},
        {"Delete", "notification Point deleted at x 50, y 60. 1 point."},
        {"BackSpace", "notification No point near x 50, y 59. 1 point."},
        {"shift+Down Right", "notification x 51, y 49."},
        {"Up", "notification x 51, y 50, point here."},
    });
}

TEST_F(OrcaFirst, UndoAndRedoAreHeardWithTheCount) {
    session.Key("space");
    ASSERT_TRUE(session.WaitForSpeech("0 points").heard);
    ExpectHeard({
        {"space", "notification Point added at x 50, y 50. 1 point."},
        {"ctrl+z", "notification Undone: point added at x 50, y 50. 0 points."},
        {"ctrl+z", "notification Nothing to undo."},
        {"ctrl+y", "notification Redone: point added at x 50, y 50. 1 point."},
        {"ctrl+shift+z", "notification Nothing to redo."},
    });
}

TEST_F(OrcaFirst, CalcIsHeardWithoutTheFocusMovingAndAFailedCalcByItsErrorBox) {
    const auto threePoints = session.GOAndThreePoints();
    ASSERT_TRUE(threePoints.heard) << threePoints;
    session.Key("shift+Tab");
    ASSERT_TRUE(session.WaitForSpeech("Calc push button").heard);
    session.Key("space");
    auto said = session.WaitForSpeech(QRegularExpression("^notification 相関係数 = "));
    ASSERT_TRUE(said.heard) << said;
    // Only the key's echo came before it: the focus stayed on Calc.
    EXPECT_THAT(Said(said), ElementsAre("space", said.lines.last().toStdString())) << said;
    EXPECT_EQ(said.lines.last(), "notification 相関係数 = 0.9934    決定係数 = 0.98684.");

    // Clear (three buttons back), then Calc on no points: the error box is read out.
    session.Keys("shift+Tab shift+Tab shift+Tab space");
    ASSERT_TRUE(session.WaitForSpeech("0 points").heard);
    session.Keys("shift+Tab space");
    said = session.WaitForSpeech("不正な浮動小数点数演算命令");
    EXPECT_TRUE(said.heard) << said;
}

TEST(OrcaJapanese, TrelmosOwnWordsAreHeardInJapaneseInAJapaneseSession) {
    OrcaSession session;
    session.StartTrelmo({}, {"LANG=ja_JP.UTF-8", "LANGUAGE=ja_JP:ja"});
    ASSERT_TRUE(session.WaitForSpeech(kPrompt).heard);
    session.Key("space");
    auto said = session.WaitForSpeech(QStringLiteral("散布図"));
    ASSERT_TRUE(said.heard) << said;
    said = session.WaitForSpeech(QStringLiteral("点は 0 個"));
    ASSERT_TRUE(said.heard) << said;
    session.Key("space");
    said = session.WaitForSpeech(QStringLiteral("x 50、y 50 に点を追加しました。点は 1 個"));
    EXPECT_TRUE(said.heard) << said;
    session.Key("ctrl+z");
    said =
        session.WaitForSpeech(QStringLiteral("元に戻しました。x 50、y 50 への点の追加。点は 0 個"));
    EXPECT_TRUE(said.heard) << said;
    // The program's fixed texts stay as they are.
    session.Key("Tab");
    said = session.WaitForSpeech(QStringLiteral("Exit"));
    EXPECT_TRUE(said.heard) << said;
}
