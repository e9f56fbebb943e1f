// Store and Read against what a user protected. Run as a user who is not root (through
// run_unprivileged.sh): for root, permission bits stop nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/errors.h"
#include "core/file_bytes.h"
#include "core/point_file_io.h"
#include "support/temp_folder.h"

namespace {

// The first line holds the number of points, then one point per line; lines end in CR LF.
const std::string kOld = "2\r\n10   20\r\n35   7\r\n";
const PointList kNew = {{1, 2}, {3, 4}, {5, 6}};
const std::string kNewBytes = "3\r\n1   2\r\n3   4\r\n5   6\r\n";

// Returns 0 when the action raises nothing. Only IOError is caught, so any other exception fails
// the test.
int ErrorCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IOError& e) {
        return e.Code();
    }
    return 0;
}

// Two states are equal only if inode, permissions and bytes all agree. A file replaced by one with
// the same content therefore still differs by its inode.
struct FileState {
    ino_t inode = 0;
    mode_t mode = 0;
    std::string bytes;
    friend bool operator==(const FileState&, const FileState&) = default;
    // GoogleTest calls this to show a state when a comparison fails.
    friend void PrintTo(const FileState& s, std::ostream* out) {
        *out << "inode " << s.inode << ", mode " << std::oct << s.mode << std::dec << ", \""
             << s.bytes << "\"";
    }
};

std::optional<FileState> StateOf(const std::string& path) {
    struct stat s {};
    // lstat looks at the path itself and does not follow a link.
    if (::lstat(path.c_str(), &s) != 0) return std::nullopt;
    // The mask drops the file type and keeps the permission bits, so modes compare directly with
    // values such as 0444.
    return FileState{s.st_ino, s.st_mode & 07777, ReadBytes(path)};
}

class UnprivilegedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running.
        ASSERT_NE(::geteuid(), 0u) << "root ignores permission bits: run this program "
                                      "through run_unprivileged.sh";
    }
    // Lets the folder be removed again whatever a case made of it.
    void TearDown() override { ::chmod(folder.Path().c_str(), 0700); }

    TempFolder folder;
};

}  // namespace

TEST_F(UnprivilegedTest, StoreRefusesWhatTheUserMayNotWriteAndWritesInPlaceWhereItMust) {
    struct Case {
        const char* what;
        std::optional<mode_t> fileMode;  // nothing: no file there yet
        mode_t folderMode;
        int code;  // 0: stored
    };
    const Case cases[] = {
        {"a read-only file", 0444, 0700, ioAccessDenied},
        {"a file without any permission", 0000, 0700, ioAccessDenied},
        {"a read-only file in a read-only folder", 0444, 0500, ioAccessDenied},
        {"a new file in a read-only folder", std::nullopt, 0500, ioAccessDenied},
        {"a writable file in a read-only folder", 0640, 0500, 0},
        {"a writable file in a writable folder", 0640, 0700, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path sub = folder.Path() / "sub";
        const std::string file = (sub / "points.txt").string();
        std::filesystem::create_directory(sub);
        if (c.fileMode) {
            // The file is written while it and its folder still allow it; the case's permissions
            // come afterwards.
            WriteBytes(file, kOld);
            ASSERT_EQ(::chmod(file.c_str(), *c.fileMode), 0);
        }
        ASSERT_EQ(::chmod(sub.c_str(), c.folderMode), 0);
        const auto before = StateOf(file);

        EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(file, kNew); }), c.code);

        ::chmod(sub.c_str(), 0700);
        // Read only after the folder is open again, so its mode cannot hinder the look inside.
        const auto after = StateOf(file);
        if (c.code != 0) {
            // If there was no file, both sides are empty and compare equal, which shows that none
            // was created.
            EXPECT_EQ(after, before);  // the same file, mode and bytes, or still none
        } else {
            ASSERT_TRUE(after);
            EXPECT_EQ(after->bytes, kNewBytes);
            // Each case that stores has a file mode, so the optional holds a value here.
            EXPECT_EQ(after->mode, *c.fileMode);
            // Where the folder takes no new file, the old one is written over.
            EXPECT_EQ(after->inode == before->inode, (c.folderMode & 0200) == 0);
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(sub)) {
            names.push_back(entry.path().filename().string());
        }
        // The listing must show no leftover temporary file after success or refusal. It is empty
        // only for the new file that was refused.
        EXPECT_EQ(names, c.fileMode || c.code == 0 ? std::vector<std::string>{"points.txt"}
                                                   : std::vector<std::string>{});
        // The next case creates the folder again and must not find this one's file or modes.
        std::filesystem::remove_all(sub);
    }
}

TEST_F(UnprivilegedTest, StoreThroughALinkToAReadOnlyFileLeavesBoth) {
    WriteBytes(folder / "points.txt", kOld);
    ASSERT_EQ(::chmod((folder / "points.txt").c_str(), 0444), 0);
    // The target is relative, so it is looked up in the link's own folder.
    std::filesystem::create_symlink("points.txt", folder.Path() / "link.txt");
    EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(folder / "link.txt", kNew); }), ioAccessDenied);
    // The link must still be a link and not have been replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.txt"));
    EXPECT_EQ(ReadBytes(folder / "points.txt"), kOld);
    EXPECT_EQ(StateOf(folder / "points.txt")->mode, 0444u);
}

TEST_F(UnprivilegedTest, ReadRefusesWhatTheUserMayNotRead) {
    WriteBytes(folder / "points.txt", kOld);
    ASSERT_EQ(::chmod((folder / "points.txt").c_str(), 0200), 0);
    EXPECT_EQ(ErrorCodeOf([&] { ReadPointFile(folder / "points.txt"); }), ioAccessDenied);

    // The file is readable again, so the second refusal can come only from the folder, which at
    // 0600 lacks the execute bit that looking up a path needs.
    ASSERT_EQ(::chmod((folder / "points.txt").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0600), 0);  // no way through the folder
    EXPECT_EQ(ErrorCodeOf([&] { ReadPointFile(folder / "points.txt"); }), ioAccessDenied);
}

TEST_F(UnprivilegedTest, AFailedWriteInPlaceIsReportedAndClosesTheFile) {
    // Gives up after the first few bytes, as a full disk would.
    class FullAfterAFewBytes : public FileCalls {
      public:
        // The first call writes at most four bytes and the second fails with ENOSPC, so the error
        // arrives after the file has already changed.
        ssize_t Write(int fd, const void* data, std::size_t size) override {
            if (written_ >= 4) {
                errno = ENOSPC;
                return -1;
            }
            written_ += 4;
            return ::write(fd, data, std::min<std::size_t>(size, 4));
        }

      private:
        std::size_t written_ = 0;
    };
    WriteBytes(folder / "points.txt", kOld);
    // Without write permission on the folder no new file can be made beside the old one, which
    // forces the write in place.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
    FullAfterAFewBytes calls;
    // Counts the open descriptors. The iterator's own descriptor appears in both counts and
    // cancels out, so a file left open would show as one more.
    const auto fdsBefore = std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                         std::filesystem::directory_iterator());
    EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(folder / "points.txt", kNew, calls); }), ioDiskFull);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                            std::filesystem::directory_iterator()),
              fdsBefore);
    // The one case where a failed Store damages the old file: it was written over.
    EXPECT_EQ(ReadBytes(folder / "points.txt"), kNewBytes.substr(0, 4));
}
