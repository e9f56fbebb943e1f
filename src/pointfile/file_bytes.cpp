#include "pointfile/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "pointfile/system_errors.h"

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

// A name for mkstemp beside the target; the target's own name is cut short so that the
// suffix cannot push a long name over the file system's limit.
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

std::string ReadFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) RaiseOpenError(path);
    FileDescriptor file(fd);
    std::string bytes;
    char buffer[1 << 16];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            RaiseLastError();
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    if (file.Close() != 0) RaiseLastError();
    return bytes;
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes, FileCalls& calls) {
    const std::filesystem::path target = ResolvedTarget(path);
    std::string name = TemporaryNameTemplate(target);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) RaiseOpenError(target);
    // Declared in this order so that a failure closes the file before removing it.
    TemporaryFile temporary(std::move(name));
    FileDescriptor file(fd);

    TakeOverAttributes(file.Get(), target);
    WriteAll(calls, file.Get(), bytes);
    if (calls.Fsync(file.Get()) != 0) RaiseLastError();
    if (file.Close() != 0) RaiseLastError();
    if (calls.Rename(temporary.Name().c_str(), target.c_str()) != 0) RaiseLastError();
    temporary.Keep();
    SyncFolder(FolderOf(target));
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    FileCalls system;
    ReplaceFileBytes(path, bytes, system);
}
