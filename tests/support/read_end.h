#pragma once

#include <QTest>

#include "app/form1.h"

// Read reads its file in the background once its click or drop has been handled: this
// waits, with the event loop running, until the window's Read has ended.
inline bool WaitForReadEnd(const TForm1& form) {
    return QTest::qWaitFor([&] { return !form.Reading(); }, 10000);
}
