// The background read where Qt has no threads (the browser): the file is read and parsed a
// slice at a time, one slice per turn of the event loop, so that the page repaints and
// Exit works between slices, as the reading thread allows on the desktop.
#include <sys/stat.h>

#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "app/background_read.h"
#include "core/file_bytes.h"
#include "core/point_file_reader.h"
#include "core/system_errors.h"

namespace {

// Each turn of the event loop runs one ReadSlice, which queues the next until the parser is done,
// the file ends or something throws. Every way of ending goes through End, so Ended is emitted
// once at most.
class SlicedRead : public BackgroundRead {
  public:
    ~SlicedRead() override { CloseFile(); }

    void Start(const std::string& path) override {
        file_ = std::fopen(path.c_str(), "rb");
        if (!file_) {
            // The error is kept, not thrown: the caller meets it in TakePoints, after Ended.
            error_ = std::make_exception_ptr(IOErrorFromErrno(errno));
            return EndLater();
        }
        struct stat status {};
        // Only a regular file has a size worth telling; for anything else, such as a pipe, size_
        // stays -1.
        if (::fstat(::fileno(file_), &status) == 0 && S_ISREG(status.st_mode)) {
            size_ = status.st_size;
        }
        slice_.resize(kReadChunkSize);
        QTimer::singleShot(0, this, [this] { ReadSlice(); });
    }

    void Cancel() override {
        cancelled_ = true;
        // A slice already queued finds file_ null and returns, so nothing is read after a cancel.
        CloseFile();
        EndLater();
    }

    PointList TakePoints() override {
        // The cancel is asked first, so it wins over an error or over points already read. The
        // points are moved out, so they can be taken only once.
        if (cancelled_) throw ReadCancelled();
        if (error_) std::rethrow_exception(error_);
        return std::move(points_);
    }

    std::uint64_t BytesRead() const override { return bytesRead_; }
    std::int64_t Size() const override { return size_; }

  private:
    void ReadSlice() {
        if (ended_ || !file_) return;
        try {
            const std::size_t got = std::fread(slice_.data(), 1, slice_.size(), file_);
            // A short count means either the end of the file or a failure; ferror tells them
            // apart.
            if (got < slice_.size() && std::ferror(file_)) throw IOErrorFromErrno(errno);
            bytesRead_ += got;
            const bool complete = parser_.Feed(std::string_view(slice_.data(), got));
            // Unless the parser is complete earlier, the end shows as an empty read: a file of two
            // and a half slices takes four turns, reading full, full, half and 0 bytes.
            if (complete || got == 0) {
                points_ = parser_.Finish();
                return Finish();
            }
        } catch (...) {
            // Nothing may be thrown into the event loop, so read and parse errors alike wait here
            // for TakePoints.
            error_ = std::current_exception();
            return Finish();
        }
        emit Moved();
        QTimer::singleShot(0, this, [this] { ReadSlice(); });
    }

    void Finish() {
        CloseFile();
        End();
    }

    void CloseFile() {
        if (file_) std::fclose(std::exchange(file_, nullptr));
    }

    void EndLater() {
        // Queued, so that Ended never comes from inside Start or Cancel, while their caller is
        // still at work.
        QMetaObject::invokeMethod(
            this, [this] { End(); }, Qt::QueuedConnection);
    }

    void End() {
        // A cancel can queue an End after the read has already finished; the second one stops
        // here.
        if (std::exchange(ended_, true)) return;
        emit Ended();
    }

    std::FILE* file_ = nullptr;
    std::vector<char> slice_;
    PointFileParser parser_;
    PointList points_;
    std::exception_ptr error_;
    std::uint64_t bytesRead_ = 0;
    std::int64_t size_ = -1;
    bool cancelled_ = false;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<BackgroundRead> MakeBackgroundRead() {
    return std::make_unique<SlicedRead>();
}
