/*
 * Checks a table of limited size whose used entries are numbered from 1 to PointCount. Delete
 * closes the gap it makes, Insert opens one, and Append and Insert return false when they cannot
 * place a point. Contents are compared through Traverse, while direct looks at PointX show what
 * remains behind the count.
 */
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
    // The first Delete moved 4 down to entry 3, and the second left it there behind the count of
    // 2.
    EXPECT_EQ(s.PointX[3], 4);
    s.Delete(1);
    EXPECT_EQ(Entries(s), (std::vector<std::pair<int, int>>{{3, 3}}));
}

TEST(PointSet, InsertPutsBackWhatDeleteTookFromAnyPlaceAndTakesNothingElsewhere) {
    const PointSet four = SetOf({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    for (std::int32_t k = 1; k <= four.PointCount; ++k) {  // the first, the middle, the last
        SCOPED_TRACE(k);
        PointSet s = four;
        s.Delete(k);
        // Entry k of the set holds (k, k), so k serves as place and as both coordinates. For k = 4
        // the place is PointCount + 1, which appends.
        EXPECT_TRUE(s.Insert(k, k, k));
        EXPECT_EQ(Entries(s), Entries(four));
    }
    // Beyond 1 to PointCount + 1 an entry would leave a gap or overwrite slot 0.
    PointSet s = SetOf({{1, 2}});
    EXPECT_FALSE(s.Insert(0, 5, 5));
    EXPECT_FALSE(s.Insert(3, 5, 5));
    EXPECT_EQ(Entries(s), (std::vector<std::pair<int, int>>{{1, 2}}));
    // Starts at 1 because one point is already in, so the table ends up exactly full.
    for (int i = 1; i < MaxPoints; ++i) s.Append(i % 101, i / 101);
    EXPECT_FALSE(s.Insert(1, 5, 5));
    EXPECT_EQ(s.PointCount, MaxPoints);
    // The refused Insert must not have shifted the entries before noticing that the table was
    // full.
    EXPECT_EQ(s.PointX[1], 1);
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
    // The last slot is MaxPoints itself, as entries count from 1, and it still holds the last
    // accepted point instead of 100.
    EXPECT_EQ(s.PointX[MaxPoints], (MaxPoints - 1) % 101);
}

TEST(PointSet, DeletingOutsideTheUsedEntriesChangesNothing) {
    PointSet s = SetOf({{1, 2}});
    // 0 and 2 are the nearest places on either side of the only used entry.
    s.Delete(0);
    s.Delete(2);
    EXPECT_EQ(Entries(s), (std::vector<std::pair<int, int>>{{1, 2}}));
}
