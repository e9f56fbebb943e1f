#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/point.h"
#include "core/point_formats.h"
#include "core/read_progress.h"

// A read of a point file that leaves the event loop running, so that an input that never
// ends (a device, a FIFO fed forever) or a huge file never freezes the window: it
// repaints, and its enabled buttons work. Ended comes once, from the event loop, when
// the read has ended one way or another; Moved whenever it has come further. Where the
// point file comes from is settled when the read is made (a desktop's ReadFileInBackground,
// ReadBytesInSlices); each reads by the same rules, with the same errors.
class BackgroundRead : public QObject {
    Q_OBJECT

  public:
    // The running read stops at its next step, on its own; the object may go at once.
    ~BackgroundRead() override = default;

    // Starts reading.
    virtual void Start() = 0;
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

// A point file's bytes that have come whole (a browser page's files), parsed a slice at a
// time, one slice per turn of the event loop, as a file is read, so that the window
// repaints and Exit works between slices. Size is the bytes' count. They are read in the
// given form, as a file of that form is (a point file's bytes unless said otherwise).
std::unique_ptr<BackgroundRead> ReadBytesInSlices(QByteArray bytes,
                                                  PointFormat format = PointFormat::PointFile);

// A file for Read: the name its progress dialog shows, and the read of it, made when the
// read starts.
struct FileToRead {
    QString shownName;
    std::function<std::unique_ptr<BackgroundRead>()> read;
};

// A point file's bytes handed over whole under the name they came with (a page's files and
// address), to be read in slices in the given form.
FileToRead BytesToRead(QString name, QByteArray bytes, PointFormat format);

// The progress dialog's text: the file's name, and how far the read has come.
QString ReadProgressText(const QString& fileName, std::uint64_t bytesRead, std::int64_t size);
