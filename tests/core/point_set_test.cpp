#include <gtest/gtest.h>

#include <vector>

#include "core/point_set.h"
#include "support/point_sets.h"

namespace {

std::vector<std::pair<int, int>> Entries(const PointSet& s) {
    std::vector<std::pair<int, int>> out;
    Traverse(s, [&](std::int32_t x, std::int32_t y) { out.emplace_back(x, y); });
    return out;
}

}  // namespace

TEST(PointSet, AppendsInOrderAndDeletesKeepingTheOrderOfTheRest) {
    PointSet s = SetOf({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    s.Delete(2);
    EXPECT_EQ(Entries(s), (std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {4, 4}}));
    s.Delete(3);  // the last entry: only the count changes
    EXPECT_EQ(Entries(s), (std::vector<std::pair<int, int>>{{1, 1}, {3, 3}}));
    EXPECT_EQ(s.PointX[3], 4);
    s.Delete(1);
    EXPECT_EQ(Entries(s), (std::vector<std::pair<int, int>>{{3, 3}}));
}

TEST(PointSet, EmptyingForgetsThePointsButKeepsTheStaleEntries) {
    PointSet s = SetOf({{10, 20}, {30, 40}});
    s.Empty();
    EXPECT_EQ(s.PointCount, 0);
    EXPECT_TRUE(Entries(s).empty());
    EXPECT_EQ(s.PointX[2], 30);
}

TEST(PointSet, AFullTableTakesNoMorePoints) {
    PointSet s;
    for (int i = 0; i < MaxPoints; ++i) ASSERT_TRUE(s.Append(i % 101, i / 101));
    EXPECT_FALSE(s.Append(100, 100));
    EXPECT_EQ(s.PointCount, MaxPoints);
    EXPECT_EQ(s.PointX[MaxPoints], (MaxPoints - 1) % 101);
}

TEST(PointSet, DeletingOutsideTheUsedEntriesChangesNothing) {
    PointSet s = SetOf({{1, 2}});
    s.Delete(0);
    s.Delete(2);
    EXPECT_EQ(Entries(s), (std::vector<std::pair<int, int>>{{1, 2}}));
}
