#pragma once

#include "core/errors.h"

// The I/O error for a failed call of the C run time or, on Linux, of the system, from its
// errno value: a missing file 2, an invalid name or path 3, too many open files 4, access
// denied 5 (a read-only file system and a folder in place of a file too), disk full 101.
// Any other errno n is code n with the message NumberedIOErrorMessage(n), even where n
// happens to equal one of those.
IOError IOErrorFromErrno(int errnum);
