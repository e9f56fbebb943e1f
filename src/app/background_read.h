#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "core/point.h"
#include "core/read_progress.h"

// A read of a point file that leaves the event loop running, so that an input that never
// ends (a device, a FIFO fed forever) or a huge file never freezes the window: it
// repaints, and its enabled buttons work. Ended comes once, from the event loop, when
// the read has ended one way or another; Moved whenever it has come further.
class BackgroundRead : public QObject {
    Q_OBJECT

  public:
    // The running read stops at its next step, on its own; the object may go at once.
    ~BackgroundRead() override = default;

    // Starts reading the point file at path.
    virtual void Start(const std::string& path) = 0;
    // Ends the read at once: Ended follows, and TakePoints raises ReadCancelled.
    virtual void Cancel() = 0;
    // After Ended: the points, or raises the read's error (ReadCancelled when cancelled).
    virtual PointList TakePoints() = 0;
    // How far the read has come, and the file's size where it has one.
    virtual std::uint64_t BytesRead() const = 0;
    virtual std::int64_t Size() const = 0;

  signals:
    void Moved();
    void Ended();
};

// The read this system has: on a thread of its own at a lower priority where Qt has
// threads.
std::unique_ptr<BackgroundRead> MakeBackgroundRead();

// The progress dialog's text: the file's name, and how far the read has come.
QString ReadProgressText(const QString& fileName, std::uint64_t bytesRead, std::int64_t size);
