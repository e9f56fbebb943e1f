#include "e2e/running_trelmo.h"

#include <stdexcept>

RunningTrelmo::RunningTrelmo(XSession& x, const QStringList& extraEnvironment)
    : x_(x), process_(x.Launch(TRELMO_EXE, {}, extraEnvironment)) {
    window_ = x_.FindWindow("^Trelmo$");
    if (window_ == 0) throw std::runtime_error("the Trelmo window does not appear");
    // Wait until the window manager has framed and placed it.
    XSession::WaitFor([&] { return Client().topLeft() != QPoint(0, 0); }, 3000);
}

void RunningTrelmo::GO() {
    const QSize before = Client().size();
    PressButton({144, 104});
    XSession::WaitFor([&] { return Client().size() != before; }, 5000);
    // GO lays out once the maximise has landed; give the paint a moment to reach the screen.
    XSession::WaitFor([&] { return false; }, 300);
}

int RunningTrelmo::WaitForExit(int timeoutMs) {
    if (!process_.waitForFinished(timeoutMs)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

RunningTrelmo::Square RunningTrelmo::SquareFor(QSize client) {
    const int cx = client.width() / 2, cy = client.height() / 2;
    const int m = cy < cx ? cy : cx;
    const int half = (8 * m + 5) / 10;  // Round(0.8 m): 4m/5 is never a half
    return {cx - half, cy - half, cx + half, cy + half};
}
