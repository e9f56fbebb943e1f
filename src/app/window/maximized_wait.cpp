#include "app/window/maximized_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// The window manager may take this long to answer a maximise.
constexpr int kMaximizeWaitMs = 1000;

}  // namespace

MaximizedWait::MaximizedWait(QWidget* window) : QObject(window), window_(window) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(kMaximizeWaitMs);
    connect(&deadline_, &QTimer::timeout, this, [this] { GoOn(); });
    window_->installEventFilter(this);
}

void MaximizedWait::Maximize(std::function<void()> then) {
    if (window_->windowState() & Qt::WindowMaximized) {
        then();
        return;
    }
    before_ = window_->size();
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    // A window system that has answered already (the platform window has its new size)
    // has queued the resize: it is taken in now, so that the click lays out at once.
    const QWindow* handle = window_->windowHandle();
    if (handle && handle->geometry().size() != before_) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Nothing can grow a window that already covers the screen's available area.
    if (window_->size() != before_ || FillsAvailableArea()) {
        then();
        return;
    }
    then_ = std::move(then);
    deadline_.start();
}

bool MaximizedWait::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && then_ && deadline_.isActive()) {
        const bool resized = event->type() == QEvent::Resize && window_->size() != before_;
        // A window manager that answers without maximising has said its last word.
        const bool refused = event->type() == QEvent::WindowStateChange &&
                             !(window_->windowState() & Qt::WindowMaximized);
        if (resized || refused) {
            deadline_.stop();
            QMetaObject::invokeMethod(
                this, [this] { GoOn(); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void MaximizedWait::GoOn() {
    deadline_.stop();
    if (auto then = std::exchange(then_, {})) then();
}

bool MaximizedWait::FillsAvailableArea() const {
    const QScreen* s = window_->screen();
    if (!s) return false;
    const QSize available = s->availableGeometry().size();
    const QSize frame = window_->frameGeometry().size();
    return frame.width() >= available.width() && frame.height() >= available.height();
}
