// The plot's history keeps a bounded number of steps, dropping the oldest first.
#include <gtest/gtest.h>

#include "document/plot_document.h"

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

}  // namespace
