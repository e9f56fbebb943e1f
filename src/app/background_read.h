#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/point.h"

class QWidget;

// Reads a point file on a thread of its own, so that an input that never ends (a device,
// a FIFO fed forever) or a huge file never freezes the window: the event loop goes on,
// the window repaints and its enabled buttons work. When the read has not finished after
// about half a second, a progress dialog over parent shows the bytes read (of the size,
// where the file has one) with Cancel. Returns the points, raises the read's error, or
// raises ReadCancelled when Cancel was pressed or stopRequested() turned true (the window
// is closing); a cancelled read is left to end on its own thread.
PointList ReadPointFileResponsively(QWidget* parent, const std::string& path,
                                    const std::function<bool()>& stopRequested);

// The progress dialog's text: the file's name, and how far the read has come.
QString ReadProgressText(const QString& fileName, std::uint64_t bytesRead, std::int64_t size);
