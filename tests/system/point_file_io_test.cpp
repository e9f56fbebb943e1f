// ReadPointFile on files that are large or cut into pieces by the reading.
#include <gtest/gtest.h>

#include <string>

#include "core/point_file_reader.h"
#include "support/temp_folder.h"
#include "system/point_file_io.h"

TEST(ReadPointFile, ANumberCutByTheEndOfAPieceIsReadWhole) {
    TempFolder folder;
    // The first piece ends after "-12", after the "-" alone, or just before the number.
    for (std::size_t before : {kReadChunkSize - 3, kReadChunkSize - 1, kReadChunkSize}) {
        SCOPED_TRACE(before);
        // Blanks up to the cut, then x across it.
        const std::string head = "1\r\n";
        // The first line counts towards the blanks, so x begins exactly at offset before. The $7f
        // is hexadecimal, 7 * 16 + 15 = 127.
        const std::string bytes = head + std::string(before - head.size(), ' ') + "-12345 $7f\r\n";
        WriteBytes(folder / "points.txt", bytes);
        EXPECT_EQ(ReadPointFile(folder / "points.txt"), (PointList{{-12345, 127}}));
    }
}

TEST(ReadPointFile, AFileOfBlanksLongerThanManyPiecesHoldsNoPoints) {
    TempFolder folder;
    // Five full pieces and a short one of 7 bytes, with no announced number in any of them.
    WriteBytes(folder / "blanks.txt", std::string(5 * kReadChunkSize + 7, '\n'));
    EXPECT_EQ(ReadPointFile(folder / "blanks.txt"), PointList{});
}

namespace {

// 3 + 9 + 8 + 9 = 29 bytes, the value both progress counters must reach after a whole read.
const std::string kHead = "3\r\n10   20\r\n35   7\r\n-1   -2\r\n";
const PointList kHeadPoints = {{10, 20}, {35, 7}, {-1, -2}};

}  // namespace

TEST(ReadPointFile, WithProgressReadsTheSameAndCanBeCancelled) {
    TempFolder folder;
    WriteBytes(folder / "points.txt", kHead);
    ReadProgress progress;
    EXPECT_EQ(ReadPointFile(folder / "points.txt", progress), kHeadPoints);
    EXPECT_EQ(progress.size, static_cast<std::int64_t>(kHead.size()));
    EXPECT_EQ(progress.bytesRead, kHead.size());

    ReadProgress cancelled;
    // Set before the call, so the read must throw before it counts a single byte.
    cancelled.cancel = true;
    EXPECT_THROW(ReadPointFile(folder / "points.txt", cancelled), ReadCancelled);
    EXPECT_EQ(cancelled.bytesRead, 0u);
}
