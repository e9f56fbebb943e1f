#pragma once

// The Windows calls through which a file's contents are replaced. Handles are the system's
// HANDLE as void*, so that this header needs no <windows.h>; a call that fails returns
// false (or INVALID_HANDLE_VALUE) and leaves its reason in GetLastError. Tests override one
// of them to make the new file, a write, the flush or the final step fail part-way.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    // A file of that name that did not exist before, open for writing (CreateFileW, CREATE_NEW).
    virtual void* CreateNew(const wchar_t* name);
    virtual bool Write(void* file, const void* data, unsigned long size, unsigned long* written);
    virtual bool Flush(void* file);  // FlushFileBuffers
    // Puts replacement in the place of the existing target, which keeps its attributes,
    // security and creation time (ReplaceFileW).
    virtual bool Replace(const wchar_t* target, const wchar_t* replacement);
    // Gives from the name to, where nothing had it, through to the disk (MoveFileExW).
    virtual bool Move(const wchar_t* from, const wchar_t* to);
};
