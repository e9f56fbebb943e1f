#include "system/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The thread's niceness above the window's.
constexpr int kReaderNice = 10;

}  // namespace

// On Linux a thread has a niceness of its own, set through its thread id.
void LowerThisThreadsPriority() {
    ::setpriority(PRIO_PROCESS, id_t(::gettid()), kReaderNice);
}
