// The set in a page's address: written in entry order, read back the same, and a link that
// breaks the form refused with the entry it breaks at.
#include "core/points_address.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/errors.h"
#include "support/error_of.h"

TEST(PointsAddress, TheFragmentHoldsTheSetInEntryOrderAndReadsBackTheSame) {
    const PointList points = {{62, 70}, {-5, 250}, {INT32_MIN, INT32_MAX}, {62, 70}};
    const std::string fragment = PointsFragment(points);
    EXPECT_EQ(fragment, "points=62,70;-5,250;-2147483648,2147483647;62,70");
    EXPECT_EQ(PointsOfFragment(fragment), points);
    EXPECT_EQ(PointsOfFragment("#" + fragment), points);
    EXPECT_EQ(PointsFragment({}), "");

    PointList thousand;
    for (int i = 0; i < 1000; ++i) thousand.push_back({i % 101, 100 - i % 101});
    const std::string full = PointsFragment(thousand);
    EXPECT_LT(full.size(), 9000u);  // a link a chat or a report still takes
    EXPECT_EQ(PointsOfFragment(full), thousand);
}

TEST(PointsAddress, ReadsWhatABrowserOrAPersonMayHaveDoneToTheLink) {
    const struct {
        const char* fragment;
        PointList points;
    } cases[] = {
        {"#points=1,2;3,4", {{1, 2}, {3, 4}}},
        {"points=1%2C2%3B3,4", {{1, 2}, {3, 4}}},  // escaped by a program that passed it on
        {"points=1%2c2%3b3,4", {{1, 2}, {3, 4}}},  // in lower case, as some programs escape
        {"points=1,2%3B", {{1, 2}}},               // an escape that ends the fragment
        {"points=1,2;", {{1, 2}}},                 // a ";" after the last entry
        {"points=", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        std::optional<PointList> read;
        EXPECT_NO_THROW(read = PointsOfFragment(c.fragment));
        EXPECT_EQ(read, c.points);
    }
    for (const char* none : {"", "#", "#top", "point=1,2", "Points=1,2"}) {
        EXPECT_EQ(PointsOfFragment(none), std::nullopt) << none;
    }
}

TEST(PointsAddress, AFragmentThatBreaksTheFormIsRefusedAtItsEntry) {
    std::string tooMany = "points=";
    for (int i = 0; i < 1001; ++i) tooMany += "1,1;";
    const struct {
        std::string fragment, message;
    } cases[] = {
        {"points=1,2;3", "アドレスの 2 番目の点が正しくありません"},
        {"points=1,2;;3,4", "アドレスの 2 番目の点が正しくありません"},
        {"points=1,2,3", "アドレスの 1 番目の点が正しくありません"},
        {"points=a,2", "アドレスの 1 番目の点が正しくありません"},
        {"points=1.5,2", "アドレスの 1 番目の点が正しくありません"},
        {"points=+1,2", "アドレスの 1 番目の点が正しくありません"},
        {"points=2147483648,0", "アドレスの 1 番目の点が正しくありません"},
        {"points=1, 2", "アドレスの 1 番目の点が正しくありません"},
        {tooMany, "アドレスの点が 1000 個を超えています"},
        {"points=" + std::string(100000, '1'), "アドレスの点が 1000 個を超えています"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IOErrorOf([&] { PointsOfFragment(c.fragment); }),
                  std::make_pair(ioInvalidNumber, c.message))
            << c.fragment.substr(0, 40);
    }
}
