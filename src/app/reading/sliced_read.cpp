// The background read of bytes that are in memory already: parsed a slice at a time, one
// slice per turn of the event loop, so that the window repaints and Exit works between
// slices, as the reading thread allows with a file.
#include <QTimer>
#include <algorithm>
#include <exception>
#include <utility>

#include "app/reading/background_read.h"
#include "core/point_formats.h"

namespace {

// As much as a desktop's read takes from a file at once.
constexpr qsizetype kSliceSize = qsizetype{1} << 16;

class SlicedRead : public BackgroundRead {
  public:
    SlicedRead(QByteArray bytes, PointFormat format) : bytes_(std::move(bytes)), parser_(format) {}

    void Start() override {
        QTimer::singleShot(0, this, [this] { ParseSlice(); });
    }

    void Cancel() override {
        cancelled_ = true;
        QMetaObject::invokeMethod(
            this, [this] { End(); }, Qt::QueuedConnection);
    }

    PointList TakePoints() override {
        if (cancelled_) throw ReadCancelled();
        if (error_) std::rethrow_exception(error_);
        return std::move(points_);
    }

    std::uint64_t BytesRead() const override { return std::uint64_t(parsed_); }
    std::int64_t Size() const override { return bytes_.size(); }

  private:
    void ParseSlice() {
        if (ended_) return;
        try {
            const qsizetype size = std::min(kSliceSize, bytes_.size() - parsed_);
            const bool complete =
                parser_.Feed(std::string_view(bytes_.constData() + parsed_, std::size_t(size)));
            parsed_ += size;
            if (complete || parsed_ == bytes_.size()) {
                points_ = parser_.Finish();
                return End();
            }
        } catch (...) {
            error_ = std::current_exception();
            return End();
        }
        emit Moved();
        QTimer::singleShot(0, this, [this] { ParseSlice(); });
    }

    void End() {
        if (std::exchange(ended_, true)) return;
        emit Ended();
    }

    QByteArray bytes_;
    qsizetype parsed_ = 0;
    PointParser parser_;
    PointList points_;
    std::exception_ptr error_;
    bool cancelled_ = false;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<BackgroundRead> ReadBytesInSlices(QByteArray bytes, PointFormat format) {
    return std::make_unique<SlicedRead>(std::move(bytes), format);
}

FileToRead BytesToRead(QString name, QByteArray bytes, PointFormat format) {
    return {std::move(name),
            [bytes = std::move(bytes), format] { return ReadBytesInSlices(bytes, format); }};
}
