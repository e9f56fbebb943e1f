/*
 * Judges a touch sequence by elimination: Begin opens it, Follow closes it at the first finger
 * that breaks a rule, and Finish reports what is still open by its finger count. The hold timer
 * runs against the last lift; whichever comes first closes the sequence, so it emits at most one
 * signal.
 */
#include "app/window/touch_gestures.h"

#include <QApplication>
#include <QTouchEvent>
#include <algorithm>

TouchGestures::TouchGestures(QObject* parent) : QObject(parent) {
    hold_.setSingleShot(true);
    // A coarse timer may end up to 5% early: half a second is meant.
    hold_.setTimerType(Qt::PreciseTimer);
    hold_.setInterval(kHoldTime);
    connect(&hold_, &QTimer::timeout, this, &TouchGestures::HoldTimePassed);
}

void TouchGestures::Take(const QTouchEvent& event) {
    switch (event.type()) {
        case QEvent::TouchBegin:
            Begin();
            break;
        case QEvent::TouchCancel:
            Close();
            return;
        default:
            break;
    }
    for (const QEventPoint& point : event.points()) {
        // An earlier point of this same event may have closed the sequence.
        if (!open_) return;
        Follow(point);
    }
    if (open_ && event.type() == QEvent::TouchEnd) Finish();
}

void TouchGestures::Begin() {
    open_ = true;
    down_.clear();
    fingers_ = 0;
    lifted_ = false;
    hold_.start();
}

void TouchGestures::Follow(const QEventPoint& point) {
    if (point.state() == QEventPoint::State::Pressed) {
        if (lifted_) return Close();
        if (down_.isEmpty()) firstAt_ = point.position();
        down_.insert(point.id(), point.position());
        // The peak is kept because lifts empty down_: two fingers count 1, 2, and still 2 once
        // both are up.
        fingers_ = std::max(fingers_, down_.size());
        return;
    }
    const auto downAt = down_.constFind(point.id());
    // A finger that came down unseen cannot be judged.
    if (downAt == down_.cend()) return Close();
    // Across and down add up: with a drag distance of 10, 6 across and 4 down already closes.
    if ((point.position() - *downAt).manhattanLength() >= QApplication::startDragDistance()) {
        return Close();
    }
    if (point.state() == QEventPoint::State::Released) {
        down_.erase(downAt);
        lifted_ = true;
    }
}

void TouchGestures::Finish() {
    // Stops the timer before any signal goes out; fingers_ and firstAt_ keep their values for the
    // switch.
    Close();
    switch (fingers_) {
        case 1:
            emit Tapped(firstAt_);
            break;
        case 2:
            emit TwoFingerTapped();
            break;
        case 3:
            emit ThreeFingerTapped();
            break;
        default:
            break;
    }
}

void TouchGestures::HoldTimePassed() {
    if (!open_) return;
    Close();
    if (fingers_ == 1) emit LongPressed(firstAt_);
}

void TouchGestures::Close() {
    open_ = false;
    hold_.stop();
}
