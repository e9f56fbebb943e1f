#include "app/background_read.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "app/file_names.h"
#include "app/reader_priority.h"
#include "core/point_file_io.h"
#include "core/read_progress.h"

namespace {

// A read that takes longer than this shows its progress.
constexpr int kShowProgressAfterMs = 500;
// How often the waiting window looks at the read; a read of an ordinary file is over
// long before the first look.
constexpr int kLookEveryMs = 10;

// What the reading thread shares with the window: it outlives a cancelled wait.
struct SharedRead {
    ReadProgress progress;
    std::promise<PointList> result;
};

}  // namespace

QString ReadProgressText(const QString& fileName, std::uint64_t bytesRead, std::int64_t size) {
    const QLocale locale;
    QString text = QStringLiteral("Reading %1").arg(fileName) + '\n' +
                   locale.formattedDataSize(qint64(std::min<std::uint64_t>(bytesRead, INT64_MAX)));
    if (size >= 0) text += QStringLiteral(" / ") + locale.formattedDataSize(size);
    return text;
}

PointList ReadPointFileResponsively(QWidget* parent, const std::string& path,
                                    const std::function<bool()>& stopRequested) {
    auto shared = std::make_shared<SharedRead>();
    std::future<PointList> result = shared->result.get_future();
    std::thread([shared, path] {
        LowerThisThreadsPriority();
        try {
            shared->result.set_value(ReadPointFile(path, shared->progress));
        } catch (...) {
            shared->result.set_exception(std::current_exception());
        }
    }).detach();

    // Most files are read before the window would notice a wait.
    if (result.wait_for(std::chrono::milliseconds(kLookEveryMs)) == std::future_status::ready) {
        return result.get();
    }

    const QString shownName = QFileInfo(NameFromBytes(path)).fileName();
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<QProgressDialog> dialog;
    bool cancelled = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            loop.quit();
            return;
        }
        if (stopRequested() || (dialog && dialog->wasCanceled())) {
            cancelled = true;
            loop.quit();
            return;
        }
        if (!dialog && waited.elapsed() >= kShowProgressAfterMs) {
            dialog = std::make_unique<QProgressDialog>(parent);
            dialog->setWindowTitle(QStringLiteral("Trelmo"));
            dialog->setMinimumDuration(0);
            dialog->setAutoReset(false);
            dialog->setAutoClose(false);
            dialog->show();
        }
        if (dialog) {
            const std::int64_t size = shared->progress.size;
            const std::uint64_t bytes = shared->progress.bytesRead;
            dialog->setLabelText(ReadProgressText(shownName, bytes, size));
            if (size > 0) {
                dialog->setRange(0, 1000);
                dialog->setValue(
                    int(std::min<double>(1000.0, 1000.0 * double(bytes) / double(size))));
            } else {
                dialog->setRange(0, 0);  // no size to go by: a busy bar
            }
        }
    });
    look.start(kLookEveryMs);
    loop.exec();
    look.stop();
    if (dialog) {
        // The dialog had the keyboard: it goes back to the window, as when a dialog closes.
        const bool wasActive =
            QApplication::activeWindow() == dialog.get() || QApplication::activeWindow() == nullptr;
        dialog.reset();
        if (wasActive && parent) parent->activateWindow();
    }
    // The application may also have ended every event loop on its way out.
    if (cancelled || result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // The read stops at its next step and ends its thread on its own.
        shared->progress.cancel = true;
        throw ReadCancelled();
    }
    return result.get();
}
