// ReadPointFile on files that are large, endless or cut into pieces by the reading.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/point_file_io.h"
#include "support/temp_folder.h"

TEST(ReadPointFile, ANumberCutByTheEndOfAPieceIsReadWhole) {
    TempFolder folder;
    for (std::size_t before : {kReadChunkSize - 3, kReadChunkSize - 1, kReadChunkSize}) {
        SCOPED_TRACE(before);
        // Blanks up to the cut, then x across it.
        const std::string head = "1\r\n";
        const std::string bytes = head + std::string(before - head.size(), ' ') + "-12345 $7f\r\n";
        WriteBytes(folder / "points.txt", bytes);
        EXPECT_EQ(ReadPointFile(folder / "points.txt"), (PointList{{-12345, 127}}));
    }
}

TEST(ReadPointFile, AFileOfBlanksLongerThanManyPiecesHoldsNoPoints) {
    TempFolder folder;
    WriteBytes(folder / "blanks.txt", std::string(5 * kReadChunkSize + 7, '\n'));
    EXPECT_EQ(ReadPointFile(folder / "blanks.txt"), PointList{});
}

// A FIFO whose writer stays: the reader must take the announced points and stop, since
// the end of the file never comes. The pipe holds the few bytes without a reader.
TEST(ReadPointFile, StopsAfterTheLastAnnouncedNumberOfAnEndlessFile) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // never waits on Linux
    ASSERT_GE(writer, 0);
    const std::string head = "2\r\n10 20\r\n35 7\r\nmore that never ends";
    ASSERT_EQ(::write(writer, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ::alarm(20);  // ends the program if the read waits for the end
    const PointList read = ReadPointFile(fifo);
    ::alarm(0);
    ::close(writer);
    EXPECT_EQ(read, (PointList{{10, 20}, {35, 7}}));
}
