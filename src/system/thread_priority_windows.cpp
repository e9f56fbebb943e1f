/*
 * Runs the calling thread one point below its process's priority class.
 */
#include "system/thread_priority.h"

#include <windows.h>

void LowerThisThreadsPriority() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}
