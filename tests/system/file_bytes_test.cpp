/*
 * Checks, on real files, how ReplaceFileBytes stores a file and how ReadFileInChunks reads one. A
 * test sets up a TempFolder, makes the call and then compares what can be seen from outside:
 * bytes, mode, inode, names in the folder and open descriptors. Failures are brought about by
 * classes derived from FileCalls, which pass system calls on, refuse them, shorten them or record
 * them. The inode tells the two ways of storing apart: a new number means the file was replaced,
 * the same number that it was written in place. IOErrorOf turns the outcome into a code and
 * message, with 0 for success.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>

#include "support/error_of.h"
#include "support/extended_attributes.h"
#include "support/read_file_bytes.h"
#include "support/temp_folder.h"
#include "system/file_bytes.h"
#include "system/file_calls_posix.h"
#include "system/system_errors.h"

namespace {

// The iterator's own descriptor is counted too, so the number means something only when compared
// with another count. Nothing else may open or close files between the two counts.
int OpenFileCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// The pair has the form IOErrorOf returns, so one comparison checks the code and its message
// together.
std::pair<int, std::string> Expected(int code) {
    return {code, IOErrorMessage(code)};
}

// The system's calls, except that the unnamed file can be refused as some file systems
// do, so that the named temporary file takes its place.
class TestCalls : public FileCalls {
  public:
    bool refuseUnnamed = false;
    int OpenUnnamed(const char* folder, mode_t mode) override {
        if (!refuseUnnamed) return FileCalls::OpenUnnamed(folder, mode);
        // This is what open reports for O_TMPFILE on a file system that lacks it; the code under
        // test has to see the same errno to choose its named file.
        errno = EOPNOTSUPP;
        return -1;
    }
};

// Writes through to the file until `passOn` bytes have gone, then sends the rest to a
// device that is always full, so the disk itself reports running out of room.
class FillingDisk : public TestCalls {
  public:
    explicit FillingDisk(std::size_t passOn) : passOn_(passOn) {}
    ~FillingDisk() override { ::close(full_); }
    // With passOn 7 and 24 bytes to write, the first call takes 7 and returns 7; the call for the
    // other 17 goes to /dev/full and fails with ENOSPC. With passOn 0 the first call fails
    // already.
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (passOn_ == 0) return ::write(full_, data, size);
        const std::size_t part = std::min(size, passOn_);
        passOn_ -= part;
        return ::write(fd, data, part);
    }

  private:
    std::size_t passOn_;
    // Held open as long as the object lives, so a test has to create the object before it counts
    // open files.
    int full_ = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
};

// Each call can be made to fail with an errno, or to do less than asked.
class ScriptedCalls : public TestCalls {
  public:
    // Each holds the errno its call fails with; 0 lets the call through to the real system.
    int unnamedError = 0, writeError = 0, fsyncError = 0, renameError = 0, setAttributeError = 0,
        removeAttributeError = 0;
    bool writeNothing = false;
    std::size_t writeAtMost = 0;  // 0: everything asked
    int interruptions = 0;

    int OpenUnnamed(const char* folder, mode_t mode) override {
        // Calls through TestCalls, not FileCalls, so refuseUnnamed still works here. When both are
        // set, unnamedError wins.
        return unnamedError ? Fail(unnamedError) : TestCalls::OpenUnnamed(folder, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        // Interruptions are used up before the other settings count: with 2, the first two calls
        // write nothing and the third acts as scripted.
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        if (writeError) return Fail(writeError);
        // A count of 0 sets no errno, so the writer has to decide for itself what it means; a
        // writer that simply tried again would never finish.
        if (writeNothing) return 0;
        return ::write(fd, data, writeAtMost ? std::min(size, writeAtMost) : size);
    }
    int Fsync(int fd) override { return fsyncError ? Fail(fsyncError) : FileCalls::Fsync(fd); }
    int Rename(const char* from, const char* to) override {
        return renameError ? Fail(renameError) : FileCalls::Rename(from, to);
    }
    int SetAttribute(int fd, const char* name, const void* value, std::size_t size) override {
        return setAttributeError ? Fail(setAttributeError)
                                 : FileCalls::SetAttribute(fd, name, value, size);
    }
    int RemoveAttribute(int fd, const char* name) override {
        return removeAttributeError ? Fail(removeAttributeError)
                                    : FileCalls::RemoveAttribute(fd, name);
    }

  private:
    static int Fail(int errnum) {
        errno = errnum;
        return -1;
    }
};

mode_t ModeOf(const std::string& path) {
    // stat follows links, so this is the mode of the file a link names. The mask drops the file
    // type but keeps the set-ID and sticky bits.
    struct stat s {};
    ::stat(path.c_str(), &s);
    return s.st_mode & 07777;
}

}  // namespace

TEST(SystemErrors, MapErrnoToTheRunTimeCodes) {
    const struct {
        int errnum;
        int code;
        std::string message;
    } cases[] = {
        {ENOENT, 2, "ファイルが見つかりません"},
        {ENOTDIR, 3, "不正なファイル名です"},
        {ENAMETOOLONG, 3, "不正なファイル名です"},
        {EMFILE, 4, "オープンしたファイルが多すぎます"},
        {ENFILE, 4, "オープンしたファイルが多すぎます"},
        {EACCES, 5, "ファイルへのアクセスが拒否されました"},
        {EPERM, 5, "ファイルへのアクセスが拒否されました"},
        {EROFS, 5, "ファイルへのアクセスが拒否されました"},
        {EISDIR, 5, "ファイルへのアクセスが拒否されました"},
        {ENOSPC, 101, "ディスクがいっぱいです"},
        {EDQUOT, 101, "ディスクがいっぱいです"},
        {EIO, EIO, "I/O エラー (5)"},
        {EINTR, EINTR, "I/O エラー (4)"},
        {EBUSY, EBUSY, "I/O エラー (16)"},
    };
    // The last three cases have no run-time code of their own: the errno itself becomes the code
    // and appears in the message, as in EIO, 5 and "(5)".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errnum);
        const IOError e = IOErrorFromErrno(c.errnum);
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_EQ(e.what(), c.message);
    }
}

TEST(ReadFileInChunks, ReportsWhyAFileCannotBeReadAndClosesIt) {
    TempFolder folder;
    // An ordinary file, so that the path plain/points.txt fails for using a file as a folder and
    // not for a missing name.
    WriteBytes(folder / "plain", "1\r\n");
    std::filesystem::create_directory(folder.Path() / "folder");
    const struct {
        const char* what;
        std::string path;
        int code;
    } cases[] = {
        {"a missing file", folder / "missing", ioFileNotFound},
        {"a missing folder", folder / "missing/points.txt", ioInvalidName},
        {"a file used as a folder", folder / "plain/points.txt", ioInvalidName},
        {"a folder", folder / "folder", ioAccessDenied},
        {"a name too long", folder / std::string(300, 'n'), ioInvalidName},
    };
    // Counted once around all the cases. Linux lets a folder be opened for reading, so a failure
    // can come after a descriptor exists, and one left open by any case shows at the end.
    const int openBefore = OpenFileCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IOErrorOf([&] { ReadFileBytes(c.path); }), Expected(c.code));
    }
    EXPECT_EQ(OpenFileCount(), openBefore);
}

TEST(ReplaceFileBytes, CreatesANewFileWithTheUsualMode) {
    TempFolder folder;
    // The umask belongs to the whole process, so it is fixed for this call and put back. With 022
    // the usual 0666 becomes 0644, whatever the caller's own mask is.
    const mode_t mask = ::umask(022);
    ReplaceFileBytes(folder / "new.txt", "0\r\n");
    ::umask(mask);
    EXPECT_EQ(ReadBytes(folder / "new.txt"), "0\r\n");
    EXPECT_EQ(ModeOf(folder / "new.txt"), 0644u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"new.txt"});
}

TEST(ReplaceFileBytes, ReplacesAnExistingFileKeepingItsMode) {
    TempFolder folder;
    // The old content is longer than the new, so any of it left behind the new bytes would show.
    // Mode 0640 differs from the 0644 that a new file gets under umask 022, so it must have come
    // from the old file.
    WriteBytes(folder / "old.txt", "a much longer old content\r\n");
    ::chmod((folder / "old.txt").c_str(), 0640);
    ReplaceFileBytes(folder / "old.txt", "1\r\n2   3\r\n");
    EXPECT_EQ(ReadBytes(folder / "old.txt"), "1\r\n2   3\r\n");
    EXPECT_EQ(ModeOf(folder / "old.txt"), 0640u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"});
}

TEST(ReplaceFileBytes, WritesThroughASymbolicLink) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    WriteBytes(folder / "real/points.txt", "old");
    // The link's text is relative and counts from the link's own folder. Renaming over link.txt
    // itself would turn the link into a plain file and leave real/points.txt with the old bytes.
    std::filesystem::create_symlink("real/points.txt", folder.Path() / "link.txt");
    ReplaceFileBytes(folder / "link.txt", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.txt"));
    EXPECT_EQ(ReadBytes(folder / "real/points.txt"), "new");
}

TEST(ReplaceFileBytes, FinishesWritesThatAreInterruptedOrShort) {
    TempFolder folder;
    ScriptedCalls calls;
    calls.interruptions = 2;
    // The 29 bytes need at least ten writes of 3, after two calls that only report EINTR. A writer
    // that lost its place after a short write would repeat or skip bytes.
    calls.writeAtMost = 3;
    const std::string bytes = "3\r\n10   20\r\n35   7\r\n-1   -2\r\n";
    ReplaceFileBytes(folder / "points.txt", bytes, calls);
    EXPECT_EQ(ReadBytes(folder / "points.txt"), bytes);
}

TEST(ReplaceFileBytes, AFailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
    const std::string old = "2\r\n10   20\r\n35   7\r\n";
    const std::string bytes = "3\r\n1   2\r\n3   4\r\n5   6\r\n";
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TestCalls>()> calls;
        std::pair<int, std::string> error;
    };
    // Makes a factory and not an object: the calls use up their state as they run, as FillingDisk
    // does with its 7 bytes, so each of the runs below needs a fresh one.
    auto scripted = [](auto setUp) {
        return [setUp] {
            auto calls = std::make_unique<ScriptedCalls>();
            setUp(*calls);
            return std::unique_ptr<TestCalls>(std::move(calls));
        };
    };
    const Case cases[] = {
        {"the disk fills part-way", [] { return std::make_unique<FillingDisk>(7); },
         Expected(ioDiskFull)},
        {"the disk is full from the start", [] { return std::make_unique<FillingDisk>(0); },
         Expected(ioDiskFull)},
        {"a write takes nothing", scripted([](ScriptedCalls& c) { c.writeNothing = true; }),
         Expected(ioDiskFull)},
        {"a write fails", scripted([](ScriptedCalls& c) { c.writeError = EIO; }),
         std::pair<int, std::string>{EIO, "I/O エラー (5)"}},
        {"the flush fails", scripted([](ScriptedCalls& c) { c.fsyncError = ENOSPC; }),
         Expected(ioDiskFull)},
        {"the rename fails", scripted([](ScriptedCalls& c) { c.renameError = EIO; }),
         std::pair<int, std::string>{EIO, "I/O エラー (5)"}},
        {"the file system is read-only", scripted([](ScriptedCalls& c) { c.renameError = EROFS; }),
         Expected(ioAccessDenied)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first element spells out std::pair so that the list's type can be deduced; the
        // others follow it. The same error is expected in all four combinations, so the scripted
        // rename must be reached for a new file as well as for an old one.
        for (const auto& [targetExists, refuseUnnamed] :
             {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
            SCOPED_TRACE(refuseUnnamed ? "a named temporary file" : "an unnamed file");
            TempFolder folder;
            if (targetExists) WriteBytes(folder / "points.txt", old);
            // Created before openBefore is counted, because FillingDisk opens /dev/full in its
            // constructor and that descriptor is no leak.
            const auto calls = c.calls();
            calls->refuseUnnamed = refuseUnnamed;
            const int openBefore = OpenFileCount();
            EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(folder / "points.txt", bytes, *calls); }),
                      c.error);
            EXPECT_EQ(OpenFileCount(), openBefore);
            // A failed replacement leaves the old bytes under the one name; a failed creation
            // leaves the folder empty, with neither a partial target nor a temporary file.
            if (targetExists) {
                EXPECT_EQ(ReadBytes(folder / "points.txt"), old);
                EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
            } else {
                EXPECT_TRUE(folder.Names().empty());
            }
        }
    }
}

TEST(ReplaceFileBytes, ReportsTargetsThatCannotBeWritten) {
    TempFolder folder;
    WriteBytes(folder / "plain", "keep");
    // The folder has something inside, so the check at the end can tell that it was left alone and
    // not removed and made again.
    std::filesystem::create_directories(folder.Path() / "folder/inside");
    const struct {
        const char* what;
        std::string path;
        int code;
    } cases[] = {
        {"a missing folder", folder / "missing/points.txt", ioInvalidName},
        {"a file used as a folder", folder / "plain/points.txt", ioInvalidName},
        {"a folder", folder / "folder", ioAccessDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(c.path, "0\r\n"); }), Expected(c.code));
    }
    EXPECT_EQ(ReadBytes(folder / "plain"), "keep");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "folder/inside"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder", "plain"}));
}

namespace {

// Sees the folder at each write and flush: what a Store killed at that moment leaves.
class WatchedCalls : public TestCalls {
  public:
    explicit WatchedCalls(const TempFolder& folder) : folder_(folder) {}
    // One list of names for each write and flush, in the order of the calls.
    std::vector<std::vector<std::string>> seen;

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        // Taken before the call is passed on, so the first entry shows the folder before any byte
        // is written.
        seen.push_back(folder_.Names());
        // Five bytes at most, so that the 20 bytes of the test below take at least four writes.
        // With the flush that makes five moments or more.
        return FileCalls::Write(fd, data, std::min<std::size_t>(size, 5));
    }
    int Fsync(int fd) override {
        seen.push_back(folder_.Names());
        return FileCalls::Fsync(fd);
    }

  private:
    // A reference, so the folder has to be declared before the calls object and outlive it.
    const TempFolder& folder_;
};

bool IsFifo(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISFIFO(s.st_mode);
}
bool IsCharacterDevice(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISCHR(s.st_mode);
}

// Ends the test program if a call that must not wait does wait.
class HangGuard {
  public:
    // SIGALRM ends the process by default, so a hang becomes a visible failure after 20 s. A
    // process has a single alarm, so guards must not overlap: the inner one would cancel the
    // outer.
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

}  // namespace

TEST(ReplaceFileBytes, LeavesNoStrayFileWhileWritingOrFlushing) {
    const std::string bytes = "2\r\n10   20\r\n35   7\r\n";
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "replacing a file" : "creating a file");
        TempFolder folder;
        if (targetExists) WriteBytes(folder / "points.txt", "old");
        // An unnamed file has no entry in its folder, so the names must stay as they were until
        // the end: points.txt alone when replacing, none when creating.
        const std::vector<std::string> before = folder.Names();
        WatchedCalls calls(folder);
        ReplaceFileBytes(folder / "points.txt", bytes, calls);
        ASSERT_GT(calls.seen.size(), 2u);  // short writes: several moments to look at
        for (const auto& names : calls.seen) EXPECT_EQ(names, before);
        EXPECT_EQ(ReadBytes(folder / "points.txt"), bytes);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
    }
}

TEST(ReplaceFileBytes, FallsBackToANamedTemporaryFileWhereUnnamedOnesAreRefused) {
    TempFolder folder;
    WriteBytes(folder / "points.txt", "old");
    ::chmod((folder / "points.txt").c_str(), 0604);
    WatchedCalls calls(folder);
    calls.refuseUnnamed = true;
    ReplaceFileBytes(folder / "points.txt", "0\r\n", calls);
    // While it is written, the new file has a hidden name of its own beside the target.
    ASSERT_FALSE(calls.seen.empty());
    // The two names are the target and the temporary file. Names sorts them, and '.' comes before
    // 'p', so the hidden one is at the front.
    ASSERT_EQ(calls.seen.front().size(), 2u);
    EXPECT_TRUE(calls.seen.front().front().starts_with(".points.txt."));
    EXPECT_EQ(ReadBytes(folder / "points.txt"), "0\r\n");
    EXPECT_EQ(ModeOf(folder / "points.txt"), 0604u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
}

TEST(ReplaceFileBytes, WritesIntoAFifoThatIsReadAndNeverReplacesIt) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets the read end open with no writer there yet. Having this reader in place is
    // what lets the store below go ahead in the same thread.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string bytes = "2\r\n10   20\r\n35   7\r\n";
    {
        HangGuard guard;
        ReplaceFileBytes(fifo, bytes);
    }
    // Ten bytes more than expected, so that anything extra in the pipe would be received and make
    // the comparison fail.
    std::string received(bytes.size() + 10, '\0');
    const ssize_t count = ::read(reader, received.data(), received.size());
    ::close(reader);
    ASSERT_GE(count, 0);
    received.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(received, bytes);
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"fifo"});
}

TEST(ReplaceFileBytes, AFifoThatNobodyReadsIsAccessDeniedAtOnce) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int openBefore = OpenFileCount();
    // An ordinary open for writing waits until somebody reads the FIFO. With no reader ever
    // coming, the guard turns such a wait into a failure.
    HangGuard guard;
    EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(fifo, "0\r\n"); }), Expected(ioAccessDenied));
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"fifo"});
    EXPECT_EQ(OpenFileCount(), openBefore);
}

TEST(ReplaceFileBytes, AFifoWhoseReaderLeavesIsAnErrorNotTheEndOfTheProgram) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader takes a little and goes while the writer still has far more to write
    // than the pipe holds.
    const std::string bytes(1 << 22, '7');
    // This open waits for the writer. A read gives 0 while no writer holds the other end, so the
    // loop goes on until some bytes come; closing then leaves the writer with no reader.
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        char some[16];
        while (fd >= 0 && ::read(fd, some, sizeof some) == 0) {
        }
        ::close(fd);
    });
    // Access denied means here that the reader is not there yet, so the store is tried again; the
    // first other result ends the loop and is the one checked.
    int code = 0;
    {
        HangGuard guard;
        // Waits for the reader to open its end, as a Store into a read FIFO would.
        while ((code = IOErrorOf([&] { ReplaceFileBytes(fifo, bytes); }).first) == ioAccessDenied) {
            std::this_thread::yield();
        }
    }
    reader.join();
    // Writing to a pipe without a reader also raises SIGPIPE, which by default ends the process.
    // Reaching this line shows that it did not, and EPIPE, having no run-time code of its own,
    // comes through as it is.
    EXPECT_EQ(code, EPIPE);
    EXPECT_TRUE(IsFifo(fifo));
}

TEST(ReplaceFileBytes, WritesIntoADeviceAndNeverReplacesIt) {
    const struct {
        const char* device;
        std::pair<int, std::string> error;
    } cases[] = {
        {"/dev/null", {0, ""}},
        {"/dev/full", Expected(ioDiskFull)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(IsCharacterDevice(c.device));
        EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(c.device, "1\r\n2   3\r\n"); }), c.error);
        // A rename over the path would leave an ordinary file where the device was, which a test
        // run as root would be allowed to do.
        EXPECT_TRUE(IsCharacterDevice(c.device));
    }
}

TEST(ReadFileInChunks, StopsWhenToldAndClosesTheFile) {
    TempFolder folder;
    WriteBytes(folder / "big", std::string(3 * kReadChunkSize, '7'));
    const int openBefore = OpenFileCount();
    int pieces = 0;
    // The callback returns true for the first piece and false for the second, so the third of the
    // three chunks is not handed over. Stopping this way is no error: the call returns normally.
    ReadFileInChunks(folder / "big", [&](std::string_view) { return ++pieces < 2; });
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(OpenFileCount(), openBefore);
}

TEST(ReadFileInChunks, OpensAFifoWithoutWaitingForAWriter) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // An ordinary open for reading would wait for a writer. Without one, a read reports the end of
    // the file at once, hence the empty result.
    HangGuard guard;
    EXPECT_EQ(ReadFileBytes(fifo), "");
}

namespace {

// Uses lstat, so for a link this is the status of the link itself, where ModeOf and InodeOf follow
// it.
struct stat StatusOf(const std::string& path) {
    struct stat s {};
    ::lstat(path.c_str(), &s);
    return s;
}

}  // namespace

TEST(ReplaceFileBytes, AReplacementRefusedForAFileThisUserMayWriteWritesItInPlace) {
    // A sticky folder keeps another user's file from being replaced (EPERM; EACCES under
    // some security modules), yet lets it be written. A folder that takes no new file at all
    // refuses the new file itself, with either error, and the file is written in place too.
    const struct {
        const char* what;
        bool refuseUnnamed;
        bool refuseNewFile;  // else the rename
    } refusals[] = {
        {"the rename of an unnamed file", false, false},
        {"the rename of a named file", true, false},
        {"the new file", false, true},
    };
    // Both errors are run against all three refusals, six rounds, each in a folder of its own.
    for (const int refusal : {EPERM, EACCES}) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(std::to_string(refusal) + ", " + r.what);
            TempFolder folder;
            // Longer than the "0\r\n" stored later: writing in place has to cut the file, or the
            // tail of this text would still be there.
            WriteBytes(folder / "points.txt", "a longer old content\r\n");
            ::chmod((folder / "points.txt").c_str(), 0640);
            const ino_t inode = StatusOf(folder / "points.txt").st_ino;
            ScriptedCalls calls;
            (r.refuseNewFile ? calls.unnamedError : calls.renameError) = refusal;
            calls.refuseUnnamed = r.refuseUnnamed;
            const int openBefore = OpenFileCount();
            EXPECT_EQ(
                IOErrorOf([&] { ReplaceFileBytes(folder / "points.txt", "0\r\n", calls); }).first,
                0);
            EXPECT_EQ(ReadBytes(folder / "points.txt"), "0\r\n");
            // The same inode shows that the file was written over. The errors refused here are not
            // reported, because the fallback succeeded.
            EXPECT_EQ(StatusOf(folder / "points.txt").st_ino, inode);
            EXPECT_EQ(ModeOf(folder / "points.txt"), 0640u);
            EXPECT_EQ(OpenFileCount(), openBefore);
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
            // A new file has nothing to be written into.
            EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(folder / "new.txt", "0\r\n", calls); }),
                      Expected(ioAccessDenied));
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
        }
    }
}

namespace {

// Records each flush of a folder: which folder, and what the target held at that moment.
class FolderFlushRecorder : public TestCalls {
  public:
    // The folder is known by its inode, 0 if the descriptor was no folder. The target is empty if
    // it could not be read at that moment.
    struct Flush {
        ino_t folder;
        std::string target;
    };
    explicit FolderFlushRecorder(std::string target) : target_(std::move(target)) {}
    std::vector<Flush> flushes;
    int folderError = 0;

    int FsyncFolder(int fd) override {
        struct stat s {};
        ::fstat(fd, &s);
        // Recorded before the outcome is decided, so a flush that is made to fail is counted too.
        flushes.push_back({S_ISDIR(s.st_mode) ? s.st_ino : 0, ReadBytes(target_)});
        if (folderError == 0) return FileCalls::FsyncFolder(fd);
        errno = folderError;
        return -1;
    }

  private:
    std::string target_;
};

}  // namespace

TEST(ReplaceFileBytes, FlushesTheFolderOnceTheNewFileIsInPlace) {
    const std::string bytes = "1\r\n2   3\r\n";
    for (const auto& [targetExists, refuseUnnamed] :
         {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        SCOPED_TRACE(std::string(targetExists ? "replacing" : "creating") +
                     (refuseUnnamed ? " through a named file" : ""));
        TempFolder folder;
        if (targetExists) WriteBytes(folder / "points.txt", "old");
        FolderFlushRecorder calls(folder / "points.txt");
        calls.refuseUnnamed = refuseUnnamed;
        ReplaceFileBytes(folder / "points.txt", bytes, calls);
        // Exactly one flush for each way of storing, whether the target existed or not and whether
        // the new file had a name or not.
        ASSERT_EQ(calls.flushes.size(), 1u);
        EXPECT_EQ(calls.flushes[0].folder, StatusOf(folder.Path()).st_ino);
        // The target held the new bytes when the folder was flushed. A flush made before the
        // rename would have recorded "old", or nothing for a new file, and would not have covered
        // the new entry.
        EXPECT_EQ(calls.flushes[0].target, bytes);
    }
    // The new contents are in place by then: a failing flush of the folder fails nothing.
    TempFolder folder;
    FolderFlushRecorder calls(folder / "points.txt");
    calls.folderError = EIO;
    EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(folder / "points.txt", bytes, calls); }).first, 0);
    EXPECT_EQ(calls.flushes.size(), 1u);
    EXPECT_EQ(ReadBytes(folder / "points.txt"), bytes);
}

// A rename would give points.txt a new inode and leave other.txt with the old bytes, so the shared
// inode is written instead. The price is that a failure cannot be undone: with room for 7 bytes
// both names are left with "3\r\n1" and three spaces, and not with the old content.
TEST(ReplaceFileBytes, AFileWithTwoNamesIsWrittenInPlaceSoThatBothKeepNamingIt) {
    const std::string bytes = "3\r\n1   2\r\n3   4\r\n5   6\r\n";
    const struct {
        const char* what;
        std::function<std::unique_ptr<TestCalls>()> calls;
        std::pair<int, std::string> error;
        std::string left;  // what both names then hold
    } cases[] = {
        {"stored", [] { return std::make_unique<TestCalls>(); }, {0, ""}, bytes},
        {"the disk fills part-way", [] { return std::make_unique<FillingDisk>(7); },
         Expected(ioDiskFull), bytes.substr(0, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder / "points.txt", "2\r\n10   20\r\n35   7\r\n");
        ::chmod((folder / "points.txt").c_str(), 0640);
        ASSERT_EQ(::link((folder / "points.txt").c_str(), (folder / "other.txt").c_str()), 0);
        const ino_t inode = StatusOf(folder / "points.txt").st_ino;
        // Made before the count below, since FillingDisk holds a descriptor of its own.
        const auto calls = c.calls();
        const int openBefore = OpenFileCount();
        EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(folder / "points.txt", bytes, *calls); }),
                  c.error);
        EXPECT_EQ(OpenFileCount(), openBefore);
        for (const char* name : {"points.txt", "other.txt"}) {
            SCOPED_TRACE(name);
            const struct stat s = StatusOf(folder / name);
            EXPECT_EQ(s.st_ino, inode);
            // Still two links on the one inode: neither name was replaced or lost on the way, even
            // when the disk filled.
            EXPECT_EQ(s.st_nlink, 2u);
            EXPECT_EQ(s.st_mode & 07777, 0640u);
            EXPECT_EQ(ReadBytes(folder / name), c.left);
        }
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"other.txt", "points.txt"}));
    }
}

TEST(ReplaceFileBytes, CreatesTheMissingFileALinkNamesAndKeepsTheLink) {
    TempFolder folder;
    const std::string real = folder / "real/points.txt";
    const struct {
        const char* what;
        // The first link is the one stored through; in the chain it names the second. A relative
        // name counts from the folder of the link that holds it, so real/link.txt naming
        // points.txt means real/points.txt.
        std::vector<std::pair<std::string, std::string>> links;  // name, what it names
    } cases[] = {
        {"a link", {{"link.txt", "real/points.txt"}}},
        {"a link by its full name", {{"link.txt", real}}},
        {"a chain of links", {{"link.txt", "chain.txt"}, {"chain.txt", "real/points.txt"}}},
        {"a link into a folder beside it", {{"real/link.txt", "points.txt"}}},
    };
    const mode_t mask = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directory(folder.Path() / "real");
        for (const auto& [name, named] : c.links) {
            std::filesystem::create_symlink(named, folder.Path() / name);
        }
        ReplaceFileBytes(folder / c.links.front().first, "0\r\n");
        for (const auto& [name, named] : c.links) {
            ASSERT_TRUE(std::filesystem::is_symlink(folder.Path() / name)) << name;
            // read_symlink gives the text as it is stored, so this also notices a link made again
            // with another spelling of the same target.
            EXPECT_EQ(std::filesystem::read_symlink(folder.Path() / name), named);
        }
        EXPECT_EQ(ReadBytes(real), "0\r\n");
        EXPECT_EQ(ModeOf(real), 0644u);
        // All cases share one folder, so it is emptied for the next. Removing a link leaves what
        // it names alone, and Names returns its own list, which the removals do not disturb.
        std::filesystem::remove_all(folder.Path() / "real");
        for (const std::string& name : folder.Names()) std::filesystem::remove(folder / name);
    }
    ::umask(mask);
}

TEST(ReplaceFileBytes, ALinkToAMissingFolderOrALoopOfLinksIsAnInvalidName) {
    TempFolder folder;
    std::filesystem::create_symlink("missing/points.txt", folder.Path() / "nowhere.txt");
    // The two links name each other, so following them never reaches a file and the system gives
    // up with an error of its own.
    std::filesystem::create_symlink("loop2.txt", folder.Path() / "loop1.txt");
    std::filesystem::create_symlink("loop1.txt", folder.Path() / "loop2.txt");
    for (const char* name : {"nowhere.txt", "loop1.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(folder / name, "0\r\n"); }),
                  Expected(ioInvalidName));
    }
    // The same three names as before the calls: no file was created, and no link was replaced by
    // one.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"loop1.txt", "loop2.txt", "nowhere.txt"}));
    for (const std::string& name : folder.Names()) {
        EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / name)) << name;
    }
}

TEST(ReplaceFileBytes, TheNewFileTakesTheOldOnesOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    const uid_t ownUser = ::geteuid();
    const gid_t ownGroup = ::getegid();
    const struct {
        const char* what;
        // One case changes both ids, the other two leave one at the test's own value. A check that
        // copied the owner only when both differ would fail on those.
        uid_t owner;
        gid_t group;
        mode_t mode;
    } cases[] = {
        // Set-user-ID too, which a change of owner clears: the owner must go first.
        {"another user and group", 65534, 65534, 04754},
        // Either one alone is as much a change as both.
        {"another group alone", ownUser, 65534, 02754},
        {"another user alone", 65534, ownGroup, 04754},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string file = folder / "points.txt";
        WriteBytes(file, "old");
        // The setup keeps the same order, owner before mode, or the set-ID bits would be gone
        // before the store begins.
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const ino_t inode = StatusOf(file).st_ino;
        ReplaceFileBytes(file, "0\r\n");
        const struct stat s = StatusOf(file);
        EXPECT_NE(s.st_ino, inode);  // replaced, not written over
        EXPECT_EQ(s.st_uid, c.owner);
        EXPECT_EQ(s.st_gid, c.group);
        EXPECT_EQ(s.st_mode & 07777, c.mode);
        EXPECT_EQ(ReadBytes(file), "0\r\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
    }
}

TEST(ReadFileInChunks, AFifoHasNoSizeToGoBy) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ReadProgress fifoProgress;
    // A value the call has to overwrite: finding -1 afterwards shows that it was set for the FIFO
    // and not merely left alone.
    fifoProgress.size = 12345;
    HangGuard guard;
    ReadFileInChunks(
        fifo, [](std::string_view) { return true; }, &fifoProgress);
    EXPECT_EQ(fifoProgress.size, -1);
    EXPECT_EQ(fifoProgress.bytesRead, 0u);
}

TEST(ReadFileInChunks, ACancelStopsItBeforeTheNextPieceAndClosesTheFile) {
    TempFolder folder;
    WriteBytes(folder / "big", std::string(3 * kReadChunkSize, '7'));
    const int openBefore = OpenFileCount();
    for (const int cancelAfter : {0, 1, 2}) {
        SCOPED_TRACE(cancelAfter);
        ReadProgress progress;
        // With 0 the cancel is in place before the call, so no piece may arrive. With 1 or 2 the
        // callback sets it while it handles that piece.
        progress.cancel = cancelAfter == 0;
        int pieces = 0;
        EXPECT_THROW(ReadFileInChunks(
                         folder / "big",
                         [&](std::string_view) {
                             if (++pieces == cancelAfter) progress.cancel = true;
                             // True each time, so the callback does not stop the reading itself;
                             // only the cancel can, and it ends in ReadCancelled where a false
                             // would end in a normal return.
                             return true;
                         },
                         &progress),
                     ReadCancelled);
        EXPECT_EQ(pieces, cancelAfter);
        // Whole chunks only: with 2 it is twice kReadChunkSize out of the three in the file, so
        // the end of the file was not what stopped it.
        EXPECT_EQ(progress.bytesRead, cancelAfter * kReadChunkSize);
        EXPECT_EQ(OpenFileCount(), openBefore);
    }
}

TEST(ReadFileInChunks, ACancelEndsTheWaitForAFifoThatStaysSilent) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Open for writing as well, this descriptor keeps the FIFO from reporting its end, so after
    // the three bytes a reader has to wait.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // never waits on Linux
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "1\r\n", 3), 3);
    ReadProgress progress;
    // Written by the reader thread and looked at only after join, which puts the two in order.
    bool cancelled = false;
    HangGuard guard;
    std::thread reader([&] {
        try {
            ReadFileInChunks(
                fifo, [](std::string_view) { return true; }, &progress);
        } catch (const ReadCancelled&) {
            cancelled = true;
        }
    });
    // Once the bytes written are in, the reader waits for more that never come.
    while (progress.bytesRead < 3) std::this_thread::yield();
    // The other thread is waiting for data at this point, so the cancel has to reach it during the
    // wait. Otherwise join would not return and the guard would end the program.
    progress.cancel = true;
    reader.join();
    ::close(writer);
    EXPECT_TRUE(cancelled);
}

namespace {

// What Store must keep of a file beyond its bytes: who may do what, and its tags.
struct Protection {
    std::optional<std::string> acl;  // as getfacl shows it
    mode_t mode = 0;
    std::optional<std::string> tag;  // the user.trelmo.tag attribute
    // Compares all three members, so a change in the ACL, the mode or the tag alone makes two
    // protections differ.
    friend bool operator==(const Protection&, const Protection&) = default;
    // GoogleTest finds this function by its name and uses it to show both sides of a failed
    // comparison, with the mode in octal.
    friend void PrintTo(const Protection& p, std::ostream* out) {
        *out << "mode " << std::oct << p.mode << std::dec << ", ACL\n"
             << p.acl.value_or("(none)") << "tag " << p.tag.value_or("(none)");
    }
};

Protection ProtectionOf(const std::string& path) {
    return {AclOf(path), ModeOf(path), AttributeOf(path, "user.trelmo.tag")};
}

// Files shared as in the README: another user (daemon, uid 1) may write through the ACL,
// the owning group only read, the mask allowing writes.
struct AclCase {
    const char* what;
    const char* acl;            // setfacl -m entries for the old file; nullptr: none
    const char* tag;            // the old file's user.trelmo.tag; nullptr: none
    const char* folderDefault;  // the folder's default ACL, set after the old file was made
};
// WritesInPlaceWhereTheNewFileCannotTakeTheAttributes picks entries by index (0, 1, 2 and 4), so a
// new case belongs at the end.
const AclCase kAclCases[] = {
    {"a file shared through an ACL", "u:1:rw,g::r,m::rw", nullptr, nullptr},
    {"a tagged file", nullptr, "teacher's copy", nullptr},
    {"a shared and tagged file", "u:1:rw,g::r,m::rw", "teacher's copy", nullptr},
    {"an ACL whose mask narrows the group", "u:1:r,g::rw,m::r", nullptr, nullptr},
    {"a file without an ACL in a folder whose default ACL shares its files", nullptr, nullptr,
     "u:1:rwx"},
    {"a shared file in a folder whose default ACL shares differently", "u:1:rw,g::r,m::rw", nullptr,
     "u:2:rwx,g::rwx"},
};

// Makes folder/points.txt as the case says; empty, or why the file system cannot.
std::string MakeSharedFile(const TempFolder& folder, const AclCase& c) {
    const std::string file = folder / "points.txt";
    WriteBytes(file, "2\r\n10   20\r\n35   7\r\n");
    ::chmod(file.c_str(), 0640);
    // Asked before anything is set, so that a file system without ACLs or user attributes gives a
    // reason to skip and not a failure.
    const std::string why = WhyNoAclsOrUserAttributes(folder.Path().string());
    if (!why.empty()) return why;
    // The ACL comes after the chmod: with an ACL the mode's group bits are its mask, so m::rw
    // turns 0640 into 0660, and a later chmod to 0640 would cut the mask to r. The folder's
    // default ACL comes last, so the old file does not inherit it but a new file beside it does.
    if ((c.acl && !SetAcl(file, c.acl)) ||
        (c.tag && !SetAttribute(file, "user.trelmo.tag", c.tag)) ||
        (c.folderDefault && !SetAcl(folder.Path().string(), c.folderDefault, "-d -m"))) {
        return "setting the case's ACL or attribute failed";
    }
    return "";
}

ino_t InodeOf(const std::string& path) {
    // Follows links, unlike StatusOf. A path that cannot be read gives 0.
    struct stat s {};
    ::stat(path.c_str(), &s);
    return s.st_ino;
}

}  // namespace

TEST(ReplaceFileBytes, TheNewFileTakesTheOldOnesAclAndAttributesExactly) {
    for (const AclCase& c : kAclCases) {
        SCOPED_TRACE(c.what);
        for (const bool refuseUnnamed : {false, true}) {
            SCOPED_TRACE(refuseUnnamed ? "a named temporary file" : "an unnamed file");
            TempFolder folder;
            const std::string why = MakeSharedFile(folder, c);
            // Skipping returns from the whole test, so the first case that cannot be set up ends
            // the remaining ones too.
            if (!why.empty()) GTEST_SKIP() << why;
            const std::string file = folder / "points.txt";
            const Protection before = ProtectionOf(file);
            // Without this, two ACLs that could not be read would compare equal below and the test
            // would pass without showing anything.
            ASSERT_TRUE(before.acl);
            const ino_t inode = InodeOf(file);
            TestCalls calls;
            calls.refuseUnnamed = refuseUnnamed;

            ReplaceFileBytes(file, "0\r\n", calls);

            EXPECT_EQ(ReadBytes(file), "0\r\n");
            EXPECT_NE(InodeOf(file), inode);  // replaced, not written over
            // getfacl's group:: line and the mode's group bits show that the owning group
            // gained nothing.
            EXPECT_EQ(ProtectionOf(file), before);
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
        }
    }
}

TEST(ReplaceFileBytes, WritesInPlaceWhereTheNewFileCannotTakeTheAttributes) {
    struct Case {
        const char* what;
        const AclCase& file;
        // The errno for each kind of call, 0 to let it through. Setting fails for files that have
        // an ACL or tag to copy; removing fails where the new file inherits an ACL that the old
        // one lacks.
        int setError, removeError, writeError;
        int code;  // 0: stored
    };
    const Case cases[] = {
        {"an ACL that may not be set", kAclCases[0], EPERM, 0, 0, 0},
        {"a file system that takes no attributes", kAclCases[1], ENOTSUP, 0, 0, 0},
        {"an attribute refused for its size", kAclCases[2], E2BIG, 0, 0, 0},
        {"an inherited ACL that cannot be removed", kAclCases[4], 0, EPERM, 0, 0},
        {"a full disk in place", kAclCases[2], EPERM, 0, ENOSPC, ioDiskFull},
        {"a full disk in place after a refused removal", kAclCases[4], 0, ENOTSUP, ENOSPC,
         ioDiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string why = MakeSharedFile(folder, c.file);
        if (!why.empty()) GTEST_SKIP() << why;
        const std::string file = folder / "points.txt";
        const Protection before = ProtectionOf(file);
        const ino_t inode = InodeOf(file);
        ScriptedCalls calls;
        calls.setAttributeError = c.setError;
        calls.removeAttributeError = c.removeError;
        // This strikes writes to the new file as well. That the old file is nevertheless found
        // empty shows that the attributes were tried, and refused, before any byte went to the new
        // one; a full disk there would have left the old contents.
        calls.writeError = c.writeError;
        const int openBefore = OpenFileCount();

        const int code = IOErrorOf([&] { ReplaceFileBytes(file, "0\r\n", calls); }).first;

        EXPECT_EQ(code, c.code);
        EXPECT_EQ(OpenFileCount(), openBefore);
        // The same file in every case, which is also why its ACL, mode and tag are unchanged
        // below: nothing had to be copied.
        EXPECT_EQ(InodeOf(file), inode);
        // In place, the old contents go first; a full disk leaves the file empty.
        EXPECT_EQ(ReadBytes(file), c.code ? "" : "0\r\n");
        EXPECT_EQ(ProtectionOf(file), before);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
    }
}
