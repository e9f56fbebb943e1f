#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// The system calls through which a file's contents are replaced. Tests override one of
// them to make a write, a flush or the final rename fail part-way.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);
};

// The whole contents of the file at path. Raises the IOError of the failing call; a
// name whose folder does not exist is an invalid path (3), not a missing file (2).
std::string ReadFileBytes(const std::string& path);

// Makes bytes the contents of the file at path, creating it if need be. The bytes go to a
// temporary file in the same folder, are flushed to the disk and only then renamed over
// the target, so that a failure at any step leaves an existing file as it was; the
// temporary file is removed again. A symbolic link is followed: the file it names is
// replaced. Raises the IOError of the failing call.
void ReplaceFileBytes(const std::string& path, std::string_view bytes, FileCalls& calls);
void ReplaceFileBytes(const std::string& path, std::string_view bytes);
