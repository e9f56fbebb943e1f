// The background read on a thread of its own.
#include "app/desktop/threaded_read.h"

#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <exception>
#include <utility>

#include "app/desktop/file_names.h"
#include "system/point_file_io.h"
#include "system/thread_priority.h"

namespace {

// The thread that reads; it holds what the read gives until the window takes it. It says
// how far it has come at most this often: a label no one can read faster.
constexpr auto kMoveEvery = std::chrono::milliseconds(50);

class ReadingThread : public QThread {
    Q_OBJECT

  public:
    explicit ReadingThread(std::string path) : path_(std::move(path)) {
        progress.moved = [this] {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastMove_ < kMoveEvery) return;
            lastMove_ = now;
            emit Moved();
        };
    }

    ReadProgress progress;
    PointList points;
    std::exception_ptr error;

  signals:
    void Moved();

  protected:
    void run() override {
        LowerThisThreadsPriority();
        try {
            points = ReadPointFile(path_, progress);
        } catch (...) {
            error = std::current_exception();
        }
    }

  private:
    std::string path_;
    std::chrono::steady_clock::time_point lastMove_{};
};

class ThreadedRead : public BackgroundRead {
  public:
    ~ThreadedRead() override {
        if (!thread_) return;
        thread_->progress.cancel = true;
        // A read that has not seen the cancel yet ends within a step; its thread object
        // goes with it.
        thread_->disconnect(this);
        if (thread_->isRunning()) {
            connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
        } else {
            delete thread_;
        }
    }

    explicit ThreadedRead(std::string path) : path_(std::move(path)) {}

    void Start() override {
        thread_ = new ReadingThread(path_);
        connect(thread_, &ReadingThread::Moved, this, &BackgroundRead::Moved);
        connect(thread_, &QThread::finished, this, [this] { End(); });
        thread_->start();
    }

    void Cancel() override {
        cancelled_ = true;
        if (thread_) thread_->progress.cancel = true;
        QMetaObject::invokeMethod(
            this, [this] { End(); }, Qt::QueuedConnection);
    }

    PointList TakePoints() override {
        if (cancelled_) throw ReadCancelled();
        if (thread_->error) std::rethrow_exception(thread_->error);
        return std::move(thread_->points);
    }

    std::uint64_t BytesRead() const override {
        return thread_ ? thread_->progress.bytesRead.load() : 0;
    }
    std::int64_t Size() const override { return thread_ ? thread_->progress.size.load() : -1; }

  private:
    void End() {
        if (std::exchange(ended_, true)) return;
        emit Ended();
    }

    std::string path_;
    ReadingThread* thread_ = nullptr;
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

#include "threaded_read.moc"
