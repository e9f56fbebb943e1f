#pragma once

#include <sys/types.h>

#include <cstddef>

// The system calls through which a file's contents are replaced. Tests override one of
// them to make a write, a flush or the final rename fail part-way, or to refuse the
// unnamed file as some file systems do.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    // Flushes the folder open as folderFd, so that a rename in it survives a crash.
    virtual int FsyncFolder(int folderFd);
    virtual int Rename(const char* from, const char* to);
    // An unnamed file in folder (O_TMPFILE), open for writing; -1 with errno on failure.
    virtual int OpenUnnamed(const char* folder, mode_t mode);
};
