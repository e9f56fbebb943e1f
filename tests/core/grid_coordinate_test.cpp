#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/grid_coordinate.h"

namespace {

struct Case {
    const char* text;
    std::optional<std::int32_t> coordinate;
};

class GridCoordinate : public ::testing::TestWithParam<Case> {};

TEST_P(GridCoordinate, IsAWholeNumberOnTheSquareOrNothing) {
    EXPECT_EQ(GridCoordinateOf(GetParam().text), GetParam().coordinate) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Typed, GridCoordinate,
    ::testing::Values(
        // Both ends of the square and a value between, with blanks a field may keep.
        Case{"0", 0}, Case{"100", 100}, Case{"51", 51}, Case{" 12\t", 12}, Case{"007", 7},
        // Just off the square on either side, and far off it.
        Case{"101", std::nullopt}, Case{"-1", std::nullopt}, Case{"-0", std::nullopt},
        Case{"99999999999", std::nullopt},
        // Not whole, or not written in digits alone.
        Case{"12.5", std::nullopt}, Case{"12.0", std::nullopt}, Case{"1e1", std::nullopt},
        Case{"+5", std::nullopt}, Case{"0x10", std::nullopt}, Case{"12 3", std::nullopt},
        Case{"x", std::nullopt}, Case{"５", std::nullopt},
        // Nothing typed.
        Case{"", std::nullopt}, Case{"   ", std::nullopt}));

}  // namespace
