#include "system/system_errors.h"

#include <cerrno>

IOError IOErrorFromErrno(int errnum) {
    switch (errnum) {
        case ENOENT:
            return IOError(ioFileNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            return IOError(ioInvalidName);
        case EMFILE:
        case ENFILE:
            return IOError(ioTooManyFiles);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return IOError(ioAccessDenied);
        case ENOSPC:
#ifdef EDQUOT  // MinGW's C run time has no quotas
        case EDQUOT:
#endif
        case EFBIG:
            return IOError(ioDiskFull);
        default:
            // EIO is 5 and EINTR 4: their numbers must not borrow another code's message.
            return IOError(errnum, NumberedIOErrorMessage(errnum));
    }
}
