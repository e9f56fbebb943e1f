#include "system/file_bytes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "system/file_calls_posix.h"
#include "system/system_errors.h"
#include "system/temporary_file.h"

namespace {

// Owns an open file descriptor and closes it on every path.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a failing close can be reported; -1 with errno on failure.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// Writing to a FIFO whose reader has gone raises SIGPIPE, which would end the program.
// While this lives the signal is held back, so the write fails with EPIPE instead, and a
// signal raised meanwhile is taken back before it is let through again.
class SigpipeHeldBack {
  public:
    SigpipeHeldBack() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeHeldBack() {
        sigset_t pending;
        if (!sigismember(&previous_, SIGPIPE) && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGPIPE)) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

  private:
    sigset_t pipe_;
    sigset_t previous_;
};

[[noreturn]] void RaiseLastError() {
    throw IOErrorFromErrno(errno);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A name whose folder does not exist is an invalid path, not a missing file.
[[noreturn]] void RaiseOpenError(const std::filesystem::path& path) {
    const int errnum = errno;
    std::error_code ignored;
    if (errnum == ENOENT && !std::filesystem::is_directory(FolderOf(path), ignored)) {
        throw IOError(ioInvalidName);
    }
    throw IOErrorFromErrno(errnum);
}

// The file a name stands for: symbolic links followed to the end, also where the last one
// names a file that does not exist yet, which Store then creates. Each link's target is
// taken relative to the link's own folder, as the system does; it is not tidied up, so
// that ".." after a linked folder still means what it means to the system.
std::filesystem::path FinalTarget(const std::string& path) {
    std::filesystem::path target = path;
    for (int links = 0; links < 40; ++links) {  // the system's own limit before ELOOP
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
            return target;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) return target;  // opening it reports why
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
    throw IOErrorFromErrno(ELOOP);
}

// A hidden name beside the target; the target's own name is cut short so that the suffix
// cannot push a long name over the file system's limit. mkstemp fills in the X's.
std::string TemporaryNameTemplate(const std::filesystem::path& target) {
    const std::string name = target.filename().string().substr(0, 64);
    return (FolderOf(target) / ("." + name + ".XXXXXX")).string();
}

// A new file gets the mode that creating it afresh would give.
void GiveNewFileMode(int fd) {
    // Reading the mask means setting it. Files are only ever created on one thread, so
    // nothing else creates a file in between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) RaiseLastError();
}

// The names of the extended attributes of the open file fd, or nothing (errno set) where
// they cannot be listed. A file system without extended attributes lists none.
std::optional<std::vector<std::string>> AttributeNames(FileCalls& calls, int fd) {
    std::vector<char> list;
    while (true) {
        const ssize_t size = calls.ListAttributes(fd, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return std::vector<std::string>{};
            return std::nullopt;
        }
        list.resize(static_cast<std::size_t>(size));
        if (size == 0) break;
        const ssize_t listed = calls.ListAttributes(fd, list.data(), list.size());
        if (listed >= 0) {
            list.resize(static_cast<std::size_t>(listed));
            break;
        }
        if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew meanwhile; ask again
    }
    std::vector<std::string> names;
    for (auto start = list.begin(); start != list.end();) {
        const auto end = std::find(start, list.end(), '\0');
        if (end != start) names.emplace_back(start, end);
        start = end == list.end() ? end : end + 1;
    }
    return names;
}

// The value of the extended attribute name of the open file fd, or nothing (errno set).
std::optional<std::string> AttributeValue(FileCalls& calls, int fd, const std::string& name) {
    while (true) {
        const ssize_t size = calls.GetAttribute(fd, name.c_str(), nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        if (size == 0) return value;
        const ssize_t got = calls.GetAttribute(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Gives the new file newFd the extended attributes of the old file oldFd, its POSIX ACL
// among them, and takes from it those the old one lacks: an ACL inherited from the
// folder's default ACL would grant what the old file did not. The system's security.*
// labels of a new file are its own and stay. False where the old file's attributes cannot
// all be read or given: writing in place then keeps them, where a replaced file would lose
// one. Attributes this user cannot even list (trusted.*) are beyond any save of theirs.
bool TakeOverExtendedAttributes(FileCalls& calls, int oldFd, int newFd) {
    const auto oldNames = AttributeNames(calls, oldFd);
    const auto newNames = AttributeNames(calls, newFd);
    if (!oldNames || !newNames) return false;
    for (const std::string& name : *oldNames) {
        const auto value = AttributeValue(calls, oldFd, name);
        if (!value) {
            if (errno == ENODATA) continue;  // removed since it was listed
            return false;
        }
        // A label the system already gave the new file need not be set, which only a
        // privileged user may do.
        if (Contains(*newNames, name) && AttributeValue(calls, newFd, name) == value) continue;
        if (calls.SetAttribute(newFd, name.c_str(), value->data(), value->size()) != 0) {
            return false;
        }
    }
    for (const std::string& name : *newNames) {
        if (Contains(*oldNames, name) || name.starts_with("security.")) continue;
        if (calls.RemoveAttribute(newFd, name.c_str()) != 0 && errno != ENODATA) return false;
    }
    return true;
}

// Gives the new file fd the owner, group, mode and extended attributes of the old one,
// open as oldFd; false where the system does not let this user (another user's file, a
// group the user is not in, a set-group-ID bit the system drops, an attribute this user
// may not set). The owner goes first: a change of owner clears the set-user-ID and
// set-group-ID bits. The attributes come after the mode: setting an ACL makes the group
// bits its mask, which the old file's mode shows already, and the mode is checked last.
bool TakeOverAttributes(FileCalls& calls, int fd, int oldFd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) RaiseLastError();
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
    if (!TakeOverExtendedAttributes(calls, oldFd, fd) || ::fstat(fd, &now) != 0) return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

void WriteAll(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            RaiseLastError();
        }
        // A write that takes nothing has run out of room.
        if (written == 0) throw IOErrorFromErrno(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Makes the rename itself durable. The new contents are already in place when this
// runs, so a failure here is no reason to report the store as failed.
void SyncFolder(const std::filesystem::path& folder, FileCalls& calls) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    FileDescriptor dir(fd);
    calls.FsyncFolder(dir.Get());
}

// File systems without unnamed files answer O_TMPFILE with one of these.
bool RefusesUnnamedFiles(int errnum) {
    return errnum == EOPNOTSUPP || errnum == EISDIR || errnum == EINVAL;
}

// Gives the unnamed file fd a fresh hidden name beside the target. Linking through /proc
// needs no privilege; AT_EMPTY_PATH is tried where /proc is missing.
std::string NameUnnamedFile(int fd, const std::filesystem::path& target) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    std::random_device entropy;
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryNameTemplate(target);
        for (auto it = name.end() - 6; it != name.end(); ++it) {
            *it = kLetters[entropy() % (sizeof kLetters - 1)];
        }
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            return name;
        }
        if (errno != EEXIST) RaiseLastError();
    }
    RaiseLastError();
}

// Writes into the open target itself: for a FIFO or a device, and for a regular file that
// a new file cannot replace (then the old contents go first, which also frees their room
// on a full disk).
void WriteInPlace(FileDescriptor& file, bool regular, std::string_view bytes, FileCalls& calls) {
    if (regular) {
        if (::ftruncate(file.Get(), 0) != 0) RaiseLastError();
        WriteAll(calls, file.Get(), bytes);
        if (calls.Fsync(file.Get()) != 0) RaiseLastError();
    } else {
        // Opened without waiting for a reader; now that one is there, writes may wait.
        const int flags = ::fcntl(file.Get(), F_GETFL);
        if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) RaiseLastError();
        SigpipeHeldBack held;
        WriteAll(calls, file.Get(), bytes);
    }
    if (file.Close() != 0) RaiseLastError();
}

constexpr off_t kNoHole = std::numeric_limits<off_t>::max();
// What a hole hands over in place of its zero bytes: one of them, a blank that still
// separates what lies on either side.
constexpr char kHoleByte = '\0';

// Where the next data of a regular file of the given size starts at or after position:
// position itself inside data, size where nothing but a hole is left, -1 where the file
// system cannot tell.
off_t NextData(int fd, off_t position, off_t size) {
#ifdef SEEK_DATA
    const off_t data = ::lseek(fd, position, SEEK_DATA);
    if (data >= 0) return std::min(data, size);
    return errno == ENXIO ? size : -1;
#else
    // A C library without sparse files (the browser's): everything is data.
    (void)fd, (void)position, (void)size;
    return -1;
#endif
}

// Where the data at position ends in a hole (or the end of the file).
off_t NextHole(int fd, off_t position) {
#ifdef SEEK_HOLE
    const off_t hole = ::lseek(fd, position, SEEK_HOLE);
    return hole > position ? hole : kNoHole;
#else
    (void)fd, (void)position;
    return kNoHole;
#endif
}

}  // namespace

ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::FsyncFolder(int folderFd) {
    return ::fsync(folderFd);
}
int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::OpenUnnamed(const char* folder, mode_t mode) {
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}
#ifdef __EMSCRIPTEN__
// The browser's in-memory file system keeps no extended attributes: as on a file system
// that takes none.
ssize_t FileCalls::ListAttributes(int, char*, std::size_t) {
    errno = ENOTSUP;
    return -1;
}
ssize_t FileCalls::GetAttribute(int, const char*, void*, std::size_t) {
    errno = ENOTSUP;
    return -1;
}
int FileCalls::SetAttribute(int, const char*, const void*, std::size_t) {
    errno = ENOTSUP;
    return -1;
}
int FileCalls::RemoveAttribute(int, const char*) {
    errno = ENOTSUP;
    return -1;
}
#else
ssize_t FileCalls::ListAttributes(int fd, char* names, std::size_t size) {
    return ::flistxattr(fd, names, size);
}
ssize_t FileCalls::GetAttribute(int fd, const char* name, void* value, std::size_t size) {
    return ::fgetxattr(fd, name, value, size);
}
int FileCalls::SetAttribute(int fd, const char* name, const void* value, std::size_t size) {
    return ::fsetxattr(fd, name, value, size, 0);
}
int FileCalls::RemoveAttribute(int fd, const char* name) {
    return ::fremovexattr(fd, name);
}
#endif

void ReadFileInChunks(const std::string& path,
                      const std::function<bool(std::string_view piece)>& consume,
                      ReadProgress* progress) {
    // Without O_NONBLOCK, opening a FIFO waits until something writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) RaiseOpenError(path);
    FileDescriptor file(fd);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) RaiseLastError();
    // Holes are looked for only within the size the file had when it was opened; beyond it
    // (a file that grows, a system file whose size says nothing) it is read as it comes.
    const off_t size = S_ISREG(status.st_mode) ? status.st_size : -1;
    if (progress) progress->size = size;

    off_t position = 0;  // of a regular file; for others, the bytes read so far
    off_t dataEnd = 0;   // where the data being read ends in a hole, once looked up
    const auto advance = [&](off_t bytes) {
        position += bytes;
        if (progress) progress->Advance(static_cast<std::uint64_t>(position));
    };
    char buffer[kReadChunkSize];
    while (true) {
        if (progress && progress->cancel) throw ReadCancelled();
        if (position < size && position >= dataEnd) {
            const off_t data = NextData(file.Get(), position, size);
            if (data > position) {
                advance(data - position);
                if (!consume(std::string_view(&kHoleByte, 1))) break;
                continue;
            }
            dataEnd = data < 0 ? kNoHole : NextHole(file.Get(), position);
        }
        const std::size_t wanted = position < dataEnd && dataEnd - position < off_t{sizeof buffer}
                                       ? static_cast<std::size_t>(dataEnd - position)
                                       : sizeof buffer;
        const ssize_t count = size >= 0 ? ::pread(file.Get(), buffer, wanted, position)
                                        : ::read(file.Get(), buffer, wanted);
        if (count < 0) {
            if (errno == EINTR) continue;
            // A FIFO or device with nothing to read yet: wait for it, watching for a cancel,
            // or else block in the reads from now on.
            if (errno == EAGAIN) {
                if (progress) {
                    pollfd ready{file.Get(), POLLIN, 0};
                    ::poll(&ready, 1, 100);
                    continue;
                }
                const int flags = ::fcntl(file.Get(), F_GETFL);
                if (flags >= 0 && ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) == 0) continue;
            }
            RaiseLastError();
        }
        if (count == 0) break;
        advance(count);
        if (!consume(std::string_view(buffer, static_cast<std::size_t>(count)))) break;
    }
    if (file.Close() != 0) RaiseLastError();
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes, FileCalls& calls) {
    const std::filesystem::path target = FinalTarget(path);

    // Opening an existing target for writing is the test of whether this user may write
    // it; it neither creates nor truncates, and does not wait for a FIFO's reader. It stays
    // open for a write in place, which may turn out to be needed only at the rename.
    std::optional<FileDescriptor> existing;
    struct stat old {};
    const int targetFd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (targetFd >= 0) {
        existing.emplace(targetFd);
        if (::fstat(targetFd, &old) != 0) RaiseLastError();
        if (!S_ISREG(old.st_mode)) return WriteInPlace(*existing, false, bytes, calls);
        // A rename would leave the file's other names with the old contents.
        if (old.st_nlink > 1) return WriteInPlace(*existing, true, bytes, calls);
    } else if (errno == ENXIO) {
        throw IOError(ioAccessDenied);  // a FIFO that nobody reads
    } else if (errno != ENOENT) {
        RaiseOpenError(target);
    }

    // The new file: unnamed, so that nothing is left behind if the program dies while it
    // is written and flushed; a named temporary file where the file system has no such.
    // Declared in this order so that a failure closes the file before removing it.
    std::optional<TemporaryFile> temporary;
    const std::string folder = FolderOf(target).string();
    int fd = calls.OpenUnnamed(folder.c_str(), 0666);
    const bool unnamed = fd >= 0;
    if (!unnamed && RefusesUnnamedFiles(errno)) {
        std::string name = TemporaryNameTemplate(target);
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) temporary.emplace(std::move(name));
    }
    if (fd < 0) {
        if (existing && (errno == EACCES || errno == EPERM)) {
            return WriteInPlace(*existing, true, bytes, calls);
        }
        RaiseOpenError(target);
    }
    FileDescriptor file(fd);
    if (!existing) {
        GiveNewFileMode(file.Get());
    } else if (!TakeOverAttributes(calls, file.Get(), existing->Get(), old)) {
        // Replacing the file would give it away to this user, change its mode, or lose an
        // attribute such as its ACL.
        file.Close();
        temporary.reset();
        return WriteInPlace(*existing, true, bytes, calls);
    }

    WriteAll(calls, file.Get(), bytes);
    if (calls.Fsync(file.Get()) != 0) RaiseLastError();
    if (unnamed) temporary.emplace(NameUnnamedFile(file.Get(), target));
    if (file.Close() != 0) RaiseLastError();
    if (calls.Rename(temporary->Name().c_str(), target.c_str()) != 0) {
        const int errnum = errno;
        // A sticky folder keeps another user's file from being replaced, yet lets it be
        // written.
        if (existing && (errnum == EPERM || errnum == EACCES)) {
            temporary.reset();
            return WriteInPlace(*existing, true, bytes, calls);
        }
        throw IOErrorFromErrno(errnum);
    }
    temporary->Keep();
    existing.reset();
    SyncFolder(FolderOf(target), calls);
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    FileCalls system;
    ReplaceFileBytes(path, bytes, system);
}
