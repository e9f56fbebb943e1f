// ReadPointFile on files that only POSIX systems have: sparse ones, whose holes are skipped,
// and endless FIFOs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "core/point_file_reader.h"
#include "support/temp_folder.h"
#include "system/point_file_io.h"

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

namespace {

const std::string kHead = "3\r\n10   20\r\n35   7\r\n-1   -2\r\n";
const PointList kHeadPoints = {{10, 20}, {35, 7}, {-1, -2}};

constexpr off_t kTerabyte = off_t{1} << 40;
constexpr off_t kMegabyte = off_t{1} << 20;

// Makes a file of size bytes that holds each part at its offset and nothing but holes
// elsewhere; false where the file system keeps no hole at holeAt.
bool MakeSparseFile(const std::string& path, off_t size,
                    const std::vector<std::pair<off_t, std::string>>& parts, off_t holeAt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool made = ::ftruncate(fd, size) == 0;
    for (const auto& [offset, bytes] : parts) {
        made = made && ::pwrite(fd, bytes.data(), bytes.size(), offset) == ssize_t(bytes.size());
    }
    const off_t data = ::lseek(fd, holeAt, SEEK_DATA);
    made = made && ::lseek(fd, holeAt, SEEK_HOLE) == holeAt &&
           (data > holeAt || (data < 0 && errno == ENXIO));
    ::close(fd);
    return made;
}

// Ends the test program if a read takes the holes for data and reads a terabyte.
class HangGuard {
  public:
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

}  // namespace

TEST(ReadFileInChunks, HandsOneZeroByteForAHoleInsteadOfReadingIt) {
    TempFolder folder;
    const std::string path = folder / "sparse.txt";
    if (!MakeSparseFile(path, kTerabyte, {{kMegabyte, "7"}}, 0)) {
        GTEST_SKIP() << "this file system keeps no holes";
    }
    ReadProgress progress;
    std::string handed;
    int pieces = 0;
    ReadFileInChunks(
        path,
        [&](std::string_view piece) {
            handed += piece;
            return ++pieces < 100;  // reading the holes would take millions
        },
        &progress);
    // The hole before the 7 and the one after the block that holds it.
    ASSERT_LT(pieces, 100);
    ASSERT_GE(handed.size(), 3u);
    EXPECT_EQ(handed.front(), '\0');
    EXPECT_EQ(handed.back(), '\0');
    EXPECT_EQ(handed.substr(1, handed.size() - 2).find_first_not_of('\0'), 0u);
    EXPECT_EQ(handed.substr(1, handed.size() - 2).find_first_not_of('\0', 1), std::string::npos);
    EXPECT_EQ(progress.size, kTerabyte);
    EXPECT_EQ(progress.bytesRead, static_cast<std::uint64_t>(kTerabyte));
}

TEST(ReadPointFile, ATerabyteOfHolesHoldsNoPointsAndOneWithAValidHeadItsPoints) {
    TempFolder folder;
    const struct {
        const char* what;
        std::string head;
        PointList points;
    } cases[] = {
        {"nothing but holes", "", {}},
        {"a valid head", kHead, kHeadPoints},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / "sparse.txt";
        if (!MakeSparseFile(path, kTerabyte, {{0, c.head}}, kMegabyte)) {
            GTEST_SKIP() << "this file system keeps no holes";
        }
        HangGuard guard;
        EXPECT_EQ(ReadPointFile(path), c.points);
    }
}

TEST(ReadPointFile, AHoleSeparatesTheNumbersOnEitherSideOfIt) {
    // The first 64 KiB end in the middle of what would be x = 10 without the hole: with
    // it, x is 1, y is 0 and the rest of that line is skipped.
    const std::string first = "2\r\n" + std::string(64 * 1024 - 4, ' ') + "1";
    TempFolder folder;
    const std::string path = folder / "sparse.txt";
    if (!MakeSparseFile(path, 2 * kMegabyte, {{0, first}, {kMegabyte, "0 20\r\n35 7\r\n"}},
                        off_t(first.size()))) {
        GTEST_SKIP() << "this file system keeps no hole after the first 64 KiB";
    }
    EXPECT_EQ(ReadPointFile(path), (PointList{{1, 0}, {35, 7}}));
    EXPECT_EQ(ReadPointFile(path), ParsePointFile(ReadBytes(path)));
}
