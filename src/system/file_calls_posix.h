#pragma once

#include <sys/types.h>

#include <cstddef>

// The system calls through which a file's contents are replaced. Tests override one of
// them to make a write, a flush or the final rename fail part-way, to refuse the unnamed
// file as some file systems do, or to refuse an extended attribute as an unprivileged user
// or a file system without them is refused.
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
    // The extended attributes of the open file fd, as flistxattr, fgetxattr, fsetxattr
    // (flags 0) and fremovexattr: -1 with errno on failure. The POSIX ACL is one of them
    // (system.posix_acl_access).
    virtual ssize_t ListAttributes(int fd, char* names, std::size_t size);
    virtual ssize_t GetAttribute(int fd, const char* name, void* value, std::size_t size);
    virtual int SetAttribute(int fd, const char* name, const void* value, std::size_t size);
    virtual int RemoveAttribute(int fd, const char* name);
};
