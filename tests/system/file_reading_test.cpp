// Reading a file in pieces, the same on every system.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/read_file_bytes.h"
#include "support/temp_folder.h"
#include "system/file_bytes.h"

// Writes files of known content to a temporary folder and reads them back, checking the joined
// bytes and the progress seen during the read.
TEST(ReadFileInChunks, ReadsEveryByteOfALargeFile) {
    TempFolder folder;
    std::string bytes(200000, '\0');
    // 7 shares no factor with 256, so every 256 bytes in a row hold each byte value once, zero and
    // line ends included.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 256);
    WriteBytes(folder / "big", bytes);
    EXPECT_EQ(ReadFileBytes(folder / "big"), bytes);
}

TEST(ReadFileInChunks, KeepsItsProgressUpToDateWithEveryPiece) {
    TempFolder folder;
    const std::size_t size = 3 * kReadChunkSize + 100;
    WriteBytes(folder / "big", std::string(size, '7'));
    ReadProgress progress;
    std::uint64_t handed = 0;
    ReadFileInChunks(
        folder / "big",
        [&](std::string_view piece) {
            // Added before comparing: bytesRead must already count the piece being handed over.
            handed += piece.size();
            EXPECT_EQ(progress.size, static_cast<std::int64_t>(size));
            EXPECT_EQ(progress.bytesRead, handed);
            return true;
        },
        &progress);
    // Catches pieces that never reached the callback, whose own checks would then not run.
    EXPECT_EQ(handed, size);
    EXPECT_EQ(progress.bytesRead, size);
}
