#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>

// What a read of a file running on one thread shares with the thread that shows its
// progress: the read keeps the two counters up to date as it goes and stops at its next
// step once cancel is set. Everything is atomic, so either side may look at any time.
struct ReadProgress {
    // Set by the watcher; the read then ends with ReadCancelled.
    std::atomic<bool> cancel{false};
    // Bytes of the file behind the reading so far, skipped holes of a sparse file included.
    std::atomic<std::uint64_t> bytesRead{0};
    // The file's size, set once it is open; -1 while it is not, and for a file that has no
    // size to go by (a FIFO, a device).
    std::atomic<std::int64_t> size{-1};
    // Called on the reading thread each time bytesRead moves on, so that a watcher hears of
    // it instead of looking again and again; set before the read starts.
    std::function<void()> moved;

    // The read has come this far.
    void Advance(std::uint64_t bytes) {
        bytesRead = bytes;
        if (moved) moved();
    }
};

// A read stopped because its ReadProgress asked it to. No I/O error: nothing went wrong,
// and nothing is reported.
class ReadCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "read cancelled"; }
};
