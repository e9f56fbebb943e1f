#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The system calls through which a file's contents are replaced. Tests override one of
// them to make a write, a flush or the final rename fail part-way, or to refuse the
// unnamed file as some file systems do.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);
    // An unnamed file in folder (O_TMPFILE), open for writing; -1 with errno on failure.
    virtual int OpenUnnamed(const char* folder, mode_t mode);
};

// The most bytes ReadFileInChunks hands over at once.
inline constexpr std::size_t kReadChunkSize = 1 << 16;

// Hands the bytes of the file at path to consume in order, in pieces of at most
// kReadChunkSize, until the file ends or consume returns false; memory stays that of one
// piece whatever the file's size. A FIFO is opened without waiting for a writer. Raises
// the IOError of the failing call; a name whose folder does not exist is an invalid path
// (3), not a missing file (2).
void ReadFileInChunks(const std::string& path,
                      const std::function<bool(std::string_view piece)>& consume);

// Makes bytes the contents of the file at path, creating it if need be, without ever
// overriding what the user protected:
// - a new or existing regular file gets a new file in the same folder (unnamed where the
//   file system allows, so that no stray file can outlive a killed Store), flushed to the
//   disk and only then renamed over the target; a failure at any step leaves an existing
//   file as it was. The new file takes the old one's mode.
// - an existing file this user may not write is refused with access denied (5), untouched;
// - a target that is no regular file (a FIFO, a device) is written in place, never replaced;
//   a FIFO that nobody reads is access denied;
// - a writable file in a folder this user may not write is written in place: the one case
//   where a failed write leaves the old file damaged.
// A symbolic link is followed: the file it names is replaced. Raises the IOError of the
// failing call.
void ReplaceFileBytes(const std::string& path, std::string_view bytes, FileCalls& calls);
void ReplaceFileBytes(const std::string& path, std::string_view bytes);
