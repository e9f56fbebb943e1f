/*
 * Sorts GetLastError codes into the core's few I/O errors, several system codes sharing one.
 */
#include "system/windows_errors.h"

#include <windows.h>

IOError IOErrorFromSystemError(unsigned long code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            return IOError(ioFileNotFound);
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_FILENAME_EXCED_RANGE:
            return IOError(ioInvalidName);
        case ERROR_TOO_MANY_OPEN_FILES:
            return IOError(ioTooManyFiles);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_LOCK_VIOLATION:
        // The file to be replaced is held open by a program that does not share it.
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            return IOError(ioAccessDenied);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return IOError(ioDiskFull);
        default:
            // Windows reports a full disk as 112 or 39, the core as 101. A system code 101 means
            // something else there, so it comes here and gets the numbered message rather than the
            // one for a full disk.
            return IOError(static_cast<int>(code), NumberedIOErrorMessage(code));
    }
}
