#include "core/file_bytes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "core/system_errors.h"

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

// A temporary file that is removed again unless it has been renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
    ~TemporaryFile() {
        if (!kept_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Name() const { return name_; }
    void Keep() { kept_ = true; }

  private:
    std::string name_;
    bool kept_ = false;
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

std::filesystem::path ResolvedTarget(const std::string& path) {
    std::error_code error;
    const auto resolved = std::filesystem::canonical(path, error);
    // A file that does not exist yet is created under the name given.
    return error ? std::filesystem::path(path) : resolved;
}

// A hidden name beside the target; the target's own name is cut short so that the suffix
// cannot push a long name over the file system's limit. mkstemp fills in the X's.
std::string TemporaryNameTemplate(const std::filesystem::path& target) {
    const std::string name = target.filename().string().substr(0, 64);
    return (FolderOf(target) / ("." + name + ".XXXXXX")).string();
}

// The new file gets the mode and owner of the one it replaces, or the mode that creating
// it afresh would give. The owner is kept where the system lets us; if it does not, the
// file belongs to whoever stored it, as a newly created file would.
void TakeOverAttributes(int fd, const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (::fchmod(fd, existing.st_mode & 07777) != 0) RaiseLastError();
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            // Not allowed for another user's file: keep our own ownership.
        }
        return;
    }
    // Reading the mask means setting it; the program has one thread, so nothing else
    // creates a file in between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) RaiseLastError();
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
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    FileDescriptor dir(fd);
    ::fsync(dir.Get());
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

// Writes into the open target itself: for a FIFO or a device, and for a regular file
// whose folder takes no new file (then the old contents go first).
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

}  // namespace

ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::OpenUnnamed(const char* folder, mode_t mode) {
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

void ReadFileInChunks(const std::string& path,
                      const std::function<bool(std::string_view piece)>& consume) {
    // Without O_NONBLOCK, opening a FIFO waits until something writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) RaiseOpenError(path);
    FileDescriptor file(fd);
    char buffer[kReadChunkSize];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            // A FIFO or device with nothing to read yet: from now on, reads wait for it.
            if (errno == EAGAIN) {
                const int flags = ::fcntl(file.Get(), F_GETFL);
                if (flags >= 0 && ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) == 0) continue;
            }
            RaiseLastError();
        }
        if (count == 0 || !consume(std::string_view(buffer, static_cast<std::size_t>(count)))) {
            break;
        }
    }
    if (file.Close() != 0) RaiseLastError();
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes, FileCalls& calls) {
    const std::filesystem::path target = ResolvedTarget(path);

    // Opening an existing target for writing is the test of whether this user may write
    // it; it neither creates nor truncates, and does not wait for a FIFO's reader.
    std::optional<FileDescriptor> existing;
    const int targetFd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (targetFd >= 0) {
        existing.emplace(targetFd);
        struct stat status {};
        if (::fstat(targetFd, &status) != 0) RaiseLastError();
        if (!S_ISREG(status.st_mode)) return WriteInPlace(*existing, false, bytes, calls);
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
    existing.reset();

    TakeOverAttributes(file.Get(), target);
    WriteAll(calls, file.Get(), bytes);
    if (calls.Fsync(file.Get()) != 0) RaiseLastError();
    if (unnamed) temporary.emplace(NameUnnamedFile(file.Get(), target));
    if (file.Close() != 0) RaiseLastError();
    if (calls.Rename(temporary->Name().c_str(), target.c_str()) != 0) RaiseLastError();
    temporary->Keep();
    SyncFolder(FolderOf(target));
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    FileCalls system;
    ReplaceFileBytes(path, bytes, system);
}
