#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>
#include <functional>

class QWidget;

// GO's maximise. Window managers answer a maximise asynchronously, and the plot must be
// laid out on the size they give, so the window asks for it and goes on only once the
// size has changed, the window manager has said no (a tiling one keeps its own size and
// takes the state away), or about a second has passed. A window that is maximised, or
// already covers the screen's available area, goes on at once; so does one whose window
// system has answered within the request (a virtual screen does).
class MaximizedWait : public QObject {
  public:
    explicit MaximizedWait(QWidget* window);

    // Asks for the maximise and runs then() once the size is there: now, or later from
    // the event loop.
    void Maximize(std::function<void()> then);
    // A maximise has been asked for and its answer is still awaited.
    bool Waiting() const { return static_cast<bool>(then_); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool FillsAvailableArea() const;
    // Runs what waits, from the event loop: not from inside the resize that ended it.
    void GoOn();

    QWidget* window_;
    QSize before_;
    QTimer deadline_;
    std::function<void()> then_;
};
