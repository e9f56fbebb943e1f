#include "app/window/read_progress_dialog.h"

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <algorithm>

#include "app/reading/background_read.h"

namespace {

// A read that takes longer than this shows its progress.
constexpr int kShowProgressAfterMs = 500;

}  // namespace

ReadProgressDialog::ReadProgressDialog(QWidget* parent, const QString& fileName,
                                       const BackgroundRead& read)
    : QProgressDialog(parent), read_(read), shownName_(fileName) {
    setWindowTitle(QStringLiteral("Trelmo"));
    // It stays up with its last figures until the read has ended, whatever they say; only
    // a cancel resets it, and the reset puts it away, which is how a cancel is heard.
    setAutoReset(false);
    setAutoClose(true);
    setMinimumDuration(kShowProgressAfterMs);
    Follow();
    connect(&read, &BackgroundRead::Moved, this, &ReadProgressDialog::Follow);
}

void ReadProgressDialog::Follow() {
    const std::int64_t size = read_.Size();
    const std::uint64_t bytes = read_.BytesRead();
    setLabelText(ReadProgressText(shownName_, bytes, size));
    if (size > 0) {
        setRange(0, 1000);
        setValue(int(std::min<double>(1000.0, 1000.0 * double(bytes) / double(size))));
    } else {
        setRange(0, 0);  // no size to go by: a busy bar
        setValue(0);
    }
}

void ReadProgressDialog::hideEvent(QHideEvent* event) {
    QProgressDialog::hideEvent(event);
    // The window system hides it with its window (minimised, another desktop): no cancel.
    if (!event->spontaneous()) emit Cancelled();
}

void ReadProgressDialog::showEvent(QShowEvent* event) {
    QProgressDialog::showEvent(event);
    shown_ = true;
}

bool ReadProgressDialog::TookKeyboard() const {
    // Its activation may still be on its way, also after a cancel has put it away: only
    // another window of the program's own keeps the keyboard.
    const QWidget* active = QApplication::activeWindow();
    return shown_ && (active == nullptr || active == this || active == parentWidget());
}
