// Store and Read against what a user protected. Run as a user who is not root (through
// run_unprivileged.sh): for root, permission bits stop nothing. Files of another user can
// only be made by root: run as root with --make-root-fixtures, this program makes them
// for the unprivileged run that follows (see main).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "support/extended_attributes.h"
#include "support/temp_folder.h"
#include "system/file_bytes.h"
#include "system/file_calls_posix.h"
#include "system/point_file_io.h"

namespace {

const std::string kOld = "2\r\n10   20\r\n35   7\r\n";
const PointList kNew = {{1, 2}, {3, 4}, {5, 6}};
const std::string kNewBytes = "3\r\n1   2\r\n3   4\r\n5   6\r\n";

int ErrorCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IOError& e) {
        return e.Code();
    }
    return 0;
}

struct FileState {
    ino_t inode = 0;
    mode_t mode = 0;
    std::string bytes;
    friend bool operator==(const FileState&, const FileState&) = default;
    friend void PrintTo(const FileState& s, std::ostream* out) {
        *out << "inode " << s.inode << ", mode " << std::oct << s.mode << std::dec << ", \""
             << s.bytes << "\"";
    }
};

std::optional<FileState> StateOf(const std::string& path) {
    struct stat s {};
    if (::lstat(path.c_str(), &s) != 0) return std::nullopt;
    return FileState{s.st_ino, s.st_mode & 07777, ReadBytes(path)};
}

// Gives up after the first few bytes, as a full disk would.
class FullAfterAFewBytes : public FileCalls {
  public:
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

std::size_t OpenFileCount() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

class UnprivilegedTest : public ::testing::Test {
  protected:
    void SetUp() override {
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
            WriteBytes(file, kOld);
            ASSERT_EQ(::chmod(file.c_str(), *c.fileMode), 0);
        }
        ASSERT_EQ(::chmod(sub.c_str(), c.folderMode), 0);
        const auto before = StateOf(file);

        EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(file, kNew); }), c.code);

        ::chmod(sub.c_str(), 0700);
        const auto after = StateOf(file);
        if (c.code != 0) {
            EXPECT_EQ(after, before);  // the same file, mode and bytes, or still none
        } else {
            ASSERT_TRUE(after);
            EXPECT_EQ(after->bytes, kNewBytes);
            EXPECT_EQ(after->mode, *c.fileMode);
            // Where the folder takes no new file, the old one is written over.
            EXPECT_EQ(after->inode == before->inode, (c.folderMode & 0200) == 0);
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(sub)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, c.fileMode || c.code == 0 ? std::vector<std::string>{"points.txt"}
                                                   : std::vector<std::string>{});
        std::filesystem::remove_all(sub);
    }
}

TEST_F(UnprivilegedTest, StoreThroughALinkToAReadOnlyFileLeavesBoth) {
    WriteBytes(folder / "points.txt", kOld);
    ASSERT_EQ(::chmod((folder / "points.txt").c_str(), 0444), 0);
    std::filesystem::create_symlink("points.txt", folder.Path() / "link.txt");
    EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(folder / "link.txt", kNew); }), ioAccessDenied);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.txt"));
    EXPECT_EQ(ReadBytes(folder / "points.txt"), kOld);
    EXPECT_EQ(StateOf(folder / "points.txt")->mode, 0444u);
}

TEST_F(UnprivilegedTest, ReadRefusesWhatTheUserMayNotRead) {
    WriteBytes(folder / "points.txt", kOld);
    ASSERT_EQ(::chmod((folder / "points.txt").c_str(), 0200), 0);
    EXPECT_EQ(ErrorCodeOf([&] { ReadPointFile(folder / "points.txt"); }), ioAccessDenied);

    ASSERT_EQ(::chmod((folder / "points.txt").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0600), 0);  // no way through the folder
    EXPECT_EQ(ErrorCodeOf([&] { ReadPointFile(folder / "points.txt"); }), ioAccessDenied);
}

TEST_F(UnprivilegedTest, AFailedWriteInPlaceIsReportedAndClosesTheFile) {
    WriteBytes(folder / "points.txt", kOld);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
    FullAfterAFewBytes calls;
    const std::size_t openBefore = OpenFileCount();
    EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(folder / "points.txt", kNew, calls); }), ioDiskFull);
    EXPECT_EQ(OpenFileCount(), openBefore);
    // The one case where a failed Store damages the old file: it was written over.
    EXPECT_EQ(ReadBytes(folder / "points.txt"), kNewBytes.substr(0, 4));
}

namespace {

// The files of another user (root), made by root before the unprivileged run, one for each
// case so that no case sees what another did:
//   sticky/  root 1777, as /tmp is: stored.txt and full.txt root 0666, protected.txt 0644;
//   shared/  root:<a group of the unprivileged user> 0775: the same files, root:<group>,
//            0664 and 0644.
// Each folder also holds own-root-group.txt, the unprivileged user's own file 0640 of root's
// group, which that user is not in: a new file could not take the group. All hold kOld. In
// each folder the user may make a new file but not replace root's.
const std::vector<std::string> kRootFixtureNames = {"full.txt", "own-root-group.txt",
                                                    "protected.txt", "stored.txt"};
const std::string kOwnFileOfRootsGroup = "own-root-group.txt";

// attributes/  the unprivileged user's own folder and files (0755, 0644, holding kOld),
//              each with a security.* attribute, which only root may set: a new file
//              cannot take it, so Store must write these files in place.
const std::vector<std::string> kSecuredNames = {"secured-full.txt", "secured.txt"};
const char kSecurityAttribute[] = "security.trelmo";

int MakeSecuredFiles(const std::filesystem::path& root) {
    const passwd* user = ::getpwnam("nobody");
    const group* userGroup = ::getgrnam("nogroup");
    if (!user || !userGroup) return 0;  // the test says it skips
    const std::filesystem::path folder = root / "attributes";
    std::filesystem::create_directories(folder);
    bool made = ::chown(folder.c_str(), user->pw_uid, userGroup->gr_gid) == 0 &&
                ::chmod(folder.c_str(), 0755) == 0;
    for (const std::string& name : kSecuredNames) {
        const std::string file = folder / name;
        WriteBytes(file, kOld);
        made = made && ::chown(file.c_str(), user->pw_uid, userGroup->gr_gid) == 0 &&
               ::chmod(file.c_str(), 0644) == 0 && SetAttribute(file, kSecurityAttribute, "kept");
    }
    if (!made) {
        // A file system or a kernel without security.* attributes: the test skips.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return 0;
}

int MakeRootFixtures(const std::filesystem::path& root, const char* sharedGroup) {
    struct Folder {
        const char* name;
        gid_t group;
        mode_t mode, writable;
    };
    const passwd* user = ::getpwnam("nobody");
    if (!user) {
        std::cerr << "no user nobody\n";
        return 1;
    }
    std::vector<Folder> folders = {{"sticky", 0, 01777, 0666}};
    if (sharedGroup) {
        const group* shared = ::getgrnam(sharedGroup);
        if (!shared) {
            std::cerr << "no group " << sharedGroup << "\n";
            return 1;
        }
        folders.push_back({"shared", shared->gr_gid, 0775, 0664});
    }
    for (const Folder& f : folders) {
        const std::filesystem::path folder = root / f.name;
        std::filesystem::create_directories(folder);
        bool made =
            ::chown(folder.c_str(), 0, f.group) == 0 && ::chmod(folder.c_str(), f.mode) == 0;
        for (const std::string& name : kRootFixtureNames) {
            const std::string file = folder / name;
            WriteBytes(file, kOld);
            if (name == kOwnFileOfRootsGroup) {
                made = made && ::chown(file.c_str(), user->pw_uid, 0) == 0 &&
                       ::chmod(file.c_str(), 0640) == 0;
                continue;
            }
            made = made && ::chown(file.c_str(), 0, f.group) == 0 &&
                   ::chmod(file.c_str(), name == "protected.txt" ? 0644 : f.writable) == 0;
        }
        if (!made) {
            std::perror(folder.c_str());
            return 1;
        }
    }
    return MakeSecuredFiles(root);
}

struct FullState {
    ino_t inode;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string bytes;
};

FullState FullStateOf(const std::string& path) {
    struct stat s {};
    ::lstat(path.c_str(), &s);
    return {s.st_ino, s.st_uid, s.st_gid, s.st_mode & 07777, ReadBytes(path)};
}

// One Store through the given calls, the I/O code it ends with (0: none) and the bytes it
// leaves in the file.
struct StoreCase {
    const char* file;
    std::function<std::unique_ptr<FileCalls>()> calls;
    int code;
    std::string left;
};

// The names of the entries in folder, sorted: a Store leaves no stray file beside its target.
std::vector<std::string> SortedNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Store into the files of one root fixture folder: root's writable files are written in
// place, keeping their owner, group and mode, also when the disk fills; the protected one
// is refused and left as it was. The user's own file of root's group is written in place
// too: only its group stands in the way of a new file.
void ExpectStoredInPlaceOrRefused(const std::string& folderName) {
    const char* root = std::getenv("TRELMO_ROOT_FIXTURES");
    if (!root) {
        GTEST_SKIP() << "needs files of another user, which only root makes: run it as root "
                        "through run_unprivileged.sh";
    }
    const std::filesystem::path folder = std::filesystem::path(root) / folderName;
    if (!std::filesystem::exists(folder)) {
        GTEST_SKIP() << folder << " was not made: the system has no group to share";
    }
    const StoreCase cases[] = {
        {"stored.txt", [] { return std::make_unique<FileCalls>(); }, 0, kNewBytes},
        {"full.txt", [] { return std::make_unique<FullAfterAFewBytes>(); }, ioDiskFull,
         kNewBytes.substr(0, 4)},
        {"protected.txt", [] { return std::make_unique<FileCalls>(); }, ioAccessDenied, kOld},
        {"own-root-group.txt", [] { return std::make_unique<FileCalls>(); }, 0, kNewBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = folder / c.file;
        const FullState before = FullStateOf(file);
        if (c.file == kOwnFileOfRootsGroup) {
            ASSERT_EQ(before.owner, ::geteuid());
            ASSERT_EQ(before.group, 0u);
        } else {
            ASSERT_EQ(before.owner, 0u);
        }
        ASSERT_EQ(before.bytes, kOld);
        const auto calls = c.calls();
        const std::size_t openBefore = OpenFileCount();
        EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(file, kNew, *calls); }), c.code);
        EXPECT_EQ(OpenFileCount(), openBefore);
        const FullState after = FullStateOf(file);
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.bytes, c.left);
    }
    EXPECT_EQ(SortedNamesIn(folder), kRootFixtureNames);
}

}  // namespace

TEST_F(UnprivilegedTest, StoreWritesAnotherUsersFileInAStickyFolderInPlace) {
    ExpectStoredInPlaceOrRefused("sticky");
}

TEST_F(UnprivilegedTest, StoreWritesAFileOfAGroupOfTheUserInPlaceKeepingOwnerAndGroup) {
    ExpectStoredInPlaceOrRefused("shared");
}

TEST_F(UnprivilegedTest, StoreWritesInPlaceAFileWithAnAttributeOnlyRootMaySet) {
    const char* root = std::getenv("TRELMO_ROOT_FIXTURES");
    if (!root) {
        GTEST_SKIP() << "needs a security.* attribute, which only root sets: run it as root "
                        "through run_unprivileged.sh";
    }
    const std::filesystem::path folder = std::filesystem::path(root) / "attributes";
    if (!std::filesystem::exists(folder)) {
        GTEST_SKIP() << "the file system of " << root << " takes no security.* attributes";
    }
    const StoreCase cases[] = {
        {"secured.txt", [] { return std::make_unique<FileCalls>(); }, 0, kNewBytes},
        {"secured-full.txt", [] { return std::make_unique<FullAfterAFewBytes>(); }, ioDiskFull,
         kNewBytes.substr(0, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = folder / c.file;
        const FullState before = FullStateOf(file);
        ASSERT_EQ(before.owner, ::geteuid());
        const auto calls = c.calls();
        EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(file, kNew, *calls); }), c.code);
        const FullState after = FullStateOf(file);
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.bytes, c.left);
        EXPECT_EQ(AttributeOf(file, kSecurityAttribute), "kept");
    }
    EXPECT_EQ(SortedNamesIn(folder), kSecuredNames);
}

TEST_F(UnprivilegedTest, StoreKeepsWhoMayWriteASharedFileExactly) {
    const std::string why = WhyNoAclsOrUserAttributes(folder.Path().string());
    if (!why.empty()) GTEST_SKIP() << why;
    const struct {
        const char* what;
        const char* acl;            // nullptr: the file has none
        const char* folderDefault;  // set on the folder after the file was made
    } cases[] = {
        // root stands for the pupil: the one other user this user surely knows.
        {"shared with another user, the group reading", "u:0:rw,g::r,m::rw", nullptr},
        {"unshared in a folder that shares new files", nullptr, "u:0:rwx,g::rwx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path sub = folder.Path() / "sub";
        const std::string file = (sub / "points.txt").string();
        std::filesystem::create_directory(sub);
        WriteBytes(file, kOld);
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        ASSERT_TRUE(SetAttribute(file, "user.trelmo.tag", "teacher's copy"));
        ASSERT_TRUE(!c.acl || SetAcl(file, c.acl));
        ASSERT_TRUE(!c.folderDefault || SetAcl(sub.string(), c.folderDefault, "-d -m"));
        const auto acl = AclOf(file);
        ASSERT_TRUE(acl);
        const auto before = StateOf(file);

        EXPECT_EQ(ErrorCodeOf([&] { StorePointFile(file, kNew); }), 0);

        const auto after = StateOf(file);
        ASSERT_TRUE(after);
        EXPECT_NE(after->inode, before->inode);  // replaced, not written over
        EXPECT_EQ(after->bytes, kNewBytes);
        EXPECT_EQ(after->mode, before->mode);  // the group bits: nothing widened
        EXPECT_EQ(AclOf(file), acl);
        EXPECT_EQ(AttributeOf(file, "user.trelmo.tag"), "teacher's copy");
        std::filesystem::remove_all(sub);
    }
}

int main(int argc, char** argv) {
    if (argc >= 3 && argv[1] == std::string("--make-root-fixtures")) {
        return MakeRootFixtures(argv[2], argc > 3 ? argv[3] : nullptr);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
