#pragma once

#include "core/errors.h"

// The I/O error for a failed Windows call on a point file, from its GetLastError code, with
// the codes IOErrorFromErrno gives for the same failures elsewhere: a missing file 2, an
// invalid name or path 3 (a missing folder, a name too long), too many open files 4, access
// denied 5 (a read-only file, a file another program holds or locks, a write-protected
// disk, a folder in place of a file), disk full 101. Any other code n is code n with the
// message NumberedIOErrorMessage(n), even where n happens to equal one of those.
IOError IOErrorFromSystemError(unsigned long code);
