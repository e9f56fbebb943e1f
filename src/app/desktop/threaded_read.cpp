// The background read on a pooled thread of its own, watched through Qt's futures: the
// future says when the read has ended and, at most as often as a person can read a label,
// how far it has come.
#include "app/desktop/threaded_read.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <climits>
#include <exception>
#include <utility>

#include "app/desktop/file_names.h"
#include "system/point_file_io.h"
#include "system/thread_priority.h"

namespace {

// The threads that read files. A reading thread lowers its own priority, which no other
// pooled work (a copied picture's cut) may inherit; and a read that waits on a device for
// ever, after its Cancel, must not hold up the next read, so there is no bound. The pool
// is never destroyed: a read that waits on a device must not hold up the program's end.
QThreadPool& ReadingThreads() {
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(INT_MAX);
        return threads;
    }();
    return *pool;
}

// What the reading thread shares with the read: it stays with the thread until the read
// has ended, also after the read object has gone.
struct SharedRead {
    ReadProgress progress;
    PointList points;
    std::exception_ptr error;
};

class ThreadedRead : public BackgroundRead {
  public:
    explicit ThreadedRead(std::string path)
        : path_(std::move(path)), shared_(std::make_shared<SharedRead>()) {
        connect(&watcher_, &QFutureWatcher<void>::finished, this, [this] { End(); });
        connect(&watcher_, &QFutureWatcher<void>::progressValueChanged, this,
                &BackgroundRead::Moved);
    }

    // A read that has not seen the cancel yet ends within a step, on its own.
    ~ThreadedRead() override { shared_->progress.cancel = true; }

    void Start() override {
        auto promise = std::make_shared<QPromise<void>>();
        watcher_.setFuture(promise->future());
        ReadingThreads().start([promise, shared = shared_, path = path_] {
            promise->start();
            promise->setProgressRange(0, INT_MAX);
            LowerThisThreadsPriority();
            // Each step on is one more tick; the future passes the ticks on no more often
            // than a label can be read.
            int ticks = 0;
            shared->progress.moved = [&promise, &ticks] {
                if (ticks < INT_MAX - 1) promise->setProgressValue(++ticks);
            };
            try {
                shared->points = ReadPointFile(path, shared->progress);
            } catch (...) {
                shared->error = std::current_exception();
            }
            shared->progress.moved = nullptr;
            promise->finish();
        });
    }

    void Cancel() override {
        cancelled_ = true;
        shared_->progress.cancel = true;
        QMetaObject::invokeMethod(
            this, [this] { End(); }, Qt::QueuedConnection);
    }

    PointList TakePoints() override {
        if (cancelled_) throw ReadCancelled();
        if (shared_->error) std::rethrow_exception(shared_->error);
        return std::move(shared_->points);
    }

    std::uint64_t BytesRead() const override { return shared_->progress.bytesRead.load(); }
    std::int64_t Size() const override { return shared_->progress.size.load(); }

  private:
    void End() {
        if (std::exchange(ended_, true)) return;
        emit Ended();
    }

    std::string path_;
    std::shared_ptr<SharedRead> shared_;
    QFutureWatcher<void> watcher_;
    bool cancelled_ = false;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<BackgroundRead> ReadFileInBackground(const std::string& path) {
    return std::make_unique<ThreadedRead>(path);
}

FileToRead NamedFile(const std::string& path) {
    return {QFileInfo(NameFromBytes(path)).fileName(),
            [path] { return ReadFileInBackground(path); }};
}
