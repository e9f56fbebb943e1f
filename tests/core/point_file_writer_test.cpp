/*
 * Compares the writer's output byte for byte on small lists, then sends random points through
 * FormatPointFile and ParsePointFile to show that both agree on values and order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "core/point_file_reader.h"
#include "core/point_file_writer.h"

TEST(PointFileWriter, WritesCountAndPointLinesEndingInCRLF) {
    const struct {
        const char* what;
        PointList points;
        std::string bytes;
    } cases[] = {
        {"two points",
         {{10, 20}, {35, 7}},
         "\x32\x0D\x0A\x31\x30\x20\x20\x20\x32\x30\x0D\x0A\x33\x35\x20\x20\x20\x37\x0D\x0A"},
        {"no points", {}, "\x30\x0D\x0A"},
        {"the 32-bit limits and zero",
         {{INT_MIN, INT_MAX}, {0, -1}},
         "2\r\n-2147483648   2147483647\r\n0   -1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatPointFile(c.points), c.bytes);
    }
    // 3 bytes for the count line, 9 for "10   20" and 8 for "35   7", each with its CR LF.
    EXPECT_EQ(FormatPointFile({{{10, 20}, {35, 7}}}).size(), 20u);
}

TEST(PointFileWriter, WhatItWritesReadsBackInTheSameOrder) {
    // The fixed seed gives the same points in every run.
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> any(INT_MIN, INT_MAX);
    PointList points;
    for (int i = 0; i < 1000; ++i) points.push_back({any(random), i % 3 ? any(random) : 50});
    EXPECT_EQ(ParsePointFile(FormatPointFile(points)), points);
}
