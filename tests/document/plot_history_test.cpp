// The plot's history keeps a bounded number of steps, dropping the oldest first.
#include <gtest/gtest.h>

#include "document/plot_document.h"
#include "support/pixels.h"

namespace {

TEST(PlotHistory, KeepsItsLatestStepsWithinItsBoundAndDropsTheOldest) {
    // Even a history of the largest steps stays within a few tens of MiB.
    static_assert(std::size_t(PlotDocument::kHistorySteps) * PlotHistoryStep::kLargestBytes <=
                  PlotDocument::kHistoryBytes);
    ASSERT_GT(PlotDocument::kHistorySteps, 100);

    PlotDocument document;
    document.FollowClientSize(800, 561, 1.0);
    document.Clear();
    const Point first{10, 10}, toggled{50, 50};
    ASSERT_EQ(document.AddAt(first).what, PlotChange::What::Added);
    // Twice as many steps as the history holds after the first one, which goes.
    const int steps = 2 * PlotDocument::kHistorySteps;
    for (int k = 0; k < steps; ++k) {
        const auto what =
            k % 2 == 0 ? document.AddAt(toggled).what : document.DeleteNear(toggled).what;
        ASSERT_NE(what, PlotChange::What::Nothing) << "step " << k;
    }

    int undone = 0;
    while (document.Undo().what == PlotChange::What::Undone) ++undone;
    EXPECT_EQ(undone, PlotDocument::kHistorySteps);
    // What is left is the older steps' doing: the first point, and the toggled one after an
    // odd number of toggles.
    EXPECT_TRUE(document.HasPointAt(first));
    EXPECT_EQ(document.HasPointAt(toggled), PlotDocument::kHistorySteps % 2 == 1);

    int redone = 0;
    while (document.Redo().what == PlotChange::What::Redone) ++redone;
    EXPECT_EQ(redone, undone);
    EXPECT_TRUE(document.HasPointAt(first));
    EXPECT_FALSE(document.HasPointAt(toggled));
}

// A set shown on the square a Read's start emptied is drawn as its markers alone; whatever
// drew on the square in between, or a new client size, has the square drawn anew first.
TEST(PlotHistory, ASetIsShownOnACleanSquareWhateverCameBefore) {
    const PointList set = {{0, 50}, {20, 30}, {100, 100}};
    // The set pasted on a square that a Clear has just emptied.
    PlotDocument reference;
    reference.FollowClientSize(800, 561, 1.0);
    reference.Clear();
    reference.Paste(set);

    struct Case {
        const char* between;
        void (*draw)(PlotDocument&);
    };
    const Case cases[] = {
        {"nothing", [](PlotDocument&) {}},
        // A point deleted on the square's edge takes a piece of the outline with it.
        {"a point added and deleted on the edge",
         [](PlotDocument& d) {
             d.AddAt({0, 50});
             d.DeleteNear({0, 50});
         }},
        {"a Calc that failed", [](PlotDocument& d) { EXPECT_ANY_THROW(d.Calc(".")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        PlotDocument document;
        document.FollowClientSize(800, 561, 1.0);
        document.Clear();
        c.draw(document);
        document.Paste(set);
        EXPECT_EQ(CountDifferent(document.Picture(), reference.Picture()), 0);
    }
    PlotDocument read;
    read.FollowClientSize(800, 561, 1.0);
    read.Clear();
    read.AddAt({50, 50});
    read.BeginRead();
    read.Load(set);
    EXPECT_EQ(CountDifferent(read.Picture(), reference.Picture()), 0) << "Read";

    // The part a grown client area adds is the form's colour until the square is drawn anew.
    PlotDocument grown;
    grown.FollowClientSize(800, 561, 1.0);
    grown.Clear();
    grown.FollowClientSize(900, 600, 1.0);
    ASSERT_EQ(grown.Picture().Pixel(850, 580), clBtnFace);
    grown.Paste(set);
    EXPECT_EQ(grown.Picture().Pixel(850, 580), clWhite);
}

}  // namespace
