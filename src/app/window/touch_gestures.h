#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <chrono>

class QEventPoint;
class QTouchEvent;

// Reads the plot's touch events as the few gestures the plot knows. A gesture is one touch
// sequence, from the first finger down to the last finger up:
// - a tap: one finger, lifted within the hold time;
// - a long press: one finger still down when the hold time has passed, reported at that
//   moment; its lift is part of it and reports nothing more;
// - a two-finger or three-finger tap: that many fingers down together (each joining before
//   the hold time has passed and before any has lifted), all lifted within the hold time.
// The hold time runs from the first finger down. A finger that moves the drag distance
// (QApplication::startDragDistance(), measured as Qt measures a drag) from where it came
// down, a finger down after one has lifted, a cancel, or more than one finger still down
// when the hold time passes make the sequence report nothing; so do four fingers or more.
// Positions are those of the touch events, where each finger came down.
class TouchGestures : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kHoldTime{500};

    explicit TouchGestures(QObject* parent);

    // Takes one touch event: a begin, update, end or cancel.
    void Take(const QTouchEvent& event);

  signals:
    void Tapped(QPointF at);
    void LongPressed(QPointF at);
    void TwoFingerTapped();
    void ThreeFingerTapped();

  private:
    void Begin();
    void Follow(const QEventPoint& point);
    void Finish();
    void HoldTimePassed();
    // The sequence reports nothing more.
    void Close();

    // The sequence under way can still be a gesture.
    bool open_ = false;
    // The fingers down, each with where it came down.
    QHash<int, QPointF> down_;
    // Where the sequence's first finger came down.
    QPointF firstAt_;
    // The most fingers down at once.
    qsizetype fingers_ = 0;
    bool lifted_ = false;
    QTimer hold_;
};
