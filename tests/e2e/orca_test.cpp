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

// A session whose Orca has heard Trelmo start, with GO focused.
class OrcaFirst : public ::testing::Test {
  protected:
    void SetUp() override {
        session.StartTrelmo();
        const auto said = session.WaitForSpeech("GO push button");
        ASSERT_TRUE(said.heard) << said;
        start = said;
    }

    OrcaSession session;
    OrcaSession::Speech start;
};

}  // namespace

TEST_F(OrcaFirst, AtStartOrcaSpeaksTheWindowTitleThenTheFocusedGOButton) {
    EXPECT_THAT(Said(start), ElementsAre("Screen reader on.", "Trelmo.", "GO push button."));
}

TEST_F(OrcaFirst, BeforeGOTabReachesOnlyThePlotAndGO) {
    // Exit, Clear, Read, Store and Calc are disabled until GO: Tab skips them.
    session.Key("Tab");
    auto said = session.WaitForSpeech("0 points");
    ASSERT_TRUE(said.heard) << said;
    EXPECT_THAT(Said(said), ElementsAre("tab", "Scatter plot chart.", "0 points.")) << said;

    session.Key("Tab");
    said = session.WaitForSpeech("GO push button");
    ASSERT_TRUE(said.heard) << said;
    EXPECT_THAT(Said(said), ElementsAre("tab", "GO push button.")) << said;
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
    GTEST_SKIP() << "Qt 6.4 joins the accessibility bus only if a screen reader is on when "
                    "Trelmo starts";
    OrcaSession session(OrcaSession::Start::OrcaLater);
    session.StartTrelmo();
    session.StartOrca();
    const auto said = session.WaitForSpeech("GO push button");
    ASSERT_TRUE(said.heard) << said;
    EXPECT_THAT(Said(said), ElementsAre("Screen reader on.", "Trelmo.", "GO push button."));
}
