#pragma once

#include <QPushButton>
#include <QTest>

#include "app/window/form1.h"

// The window does some of its work from the event loop after a click has been handled:
// these wait for it, with the event loop running.

// Read reads its file in the background: until the window's Read has ended.
inline bool WaitForReadEnd(const TForm1& form) {
    return QTest::qWaitFor([&] { return !form.Reading(); }, 10000);
}

// GO lays out once the window manager has maximised the window, or after about a second
// where none does: until the plot is laid out.
inline bool WaitForLayout(const TForm1& form) {
    return QTest::qWaitFor([&] { return form.GOButton->isHidden(); }, 10000);
}
