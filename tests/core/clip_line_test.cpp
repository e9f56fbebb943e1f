#include <gtest/gtest.h>

#include <cmath>

#include "core/clip_line.h"

namespace {

// In the extended type, so that the ends worked out here are that type's on every system
// (long double is another format in the browser).
struct Case {
    const char* name;
    Real slope, intercept;
    Real x0, x1;
};

}  // namespace

TEST(ClipLineToSquare, FindsWhereTheLineEntersAndLeavesTheSquare) {
    const Case cases[] = {
        {"leaves through the top", 1.5L, Real(10) / 3, 0, (100 - Real(10) / 3) / Real(1.5L)},
        {"side to side", 0.5L, 20, 0, 100},
        {"steep rising: bottom to top", 4, -150, 37.5L, 62.5L},
        {"steep falling: top to bottom", -4, 250, 37.5L, 62.5L},
        {"falling, enters at the left", -0.5L, 80, 0, 100},
        {"falling, leaves through the bottom", -2, 150, 25, 75},
        {"exactly flat", 0, 33, 0, 100},
        {"flatter than the threshold", 9e-16L, 250, 0, 100},
        {"negative and flatter than the threshold", -9e-16L, -5, 0, 100},
        {"just above the threshold", 1e-15L, 50, 0, 100},
        // Strict comparisons: ends exactly on a corner stay on the side edges.
        {"from corner to corner", 1, 0, 0, 100},
        {"from the top-left corner", -1, 100, 0, 100},
        // Its value at x = 100 rounds to exactly 100: the end stays on the right edge.
        {"meets the top-right corner after rounding", -0.487850962033593817157L,
         148.785096203359381711L,
         (100 - Real(148.785096203359381711L)) / Real(-0.487850962033593817157L), 100},
        // A line that misses the square still gives its two crossings.
        {"passes above the square", 1, 200, -100, -100},
    };
    for (const Case& c : cases) {
        const LineSpan span = ClipLineToSquare(c.slope, c.intercept);
        EXPECT_EQ(span.x0, c.x0) << c.name;
        EXPECT_EQ(span.x1, c.x1) << c.name;
    }
}

TEST(ClipLineToSquare, FarLinesStayFinite) {
    const LineSpan span = ClipLineToSquare(1e-15L, -1e300L);
    // Both crossings of y = 0, far to the right and beyond any double.
    EXPECT_TRUE(std::isfinite(static_cast<long double>(span.x0)));
    EXPECT_GT(span.x0, 1e314L);
    EXPECT_EQ(span.x1, span.x0);
}
