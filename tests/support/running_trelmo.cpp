#include "support/running_trelmo.h"

#include <stdexcept>

RunningTrelmo::RunningTrelmo(XSession& x, const QStringList& extraEnvironment,
                             const QStringList& args, const QString& program)
    : x_(x), process_(x.Launch(program, args, extraEnvironment)) {
    for (const QString& assignment : extraEnvironment) {
        if (assignment.startsWith("QT_SCALE_FACTOR="))
            scale_ = assignment.section('=', 1).toDouble();
    }
    window_ = x_.FindWindow("^Trelmo$", 60000);
    if (window_ == 0) throw std::runtime_error("the Trelmo window does not appear");
    // Wait until the window manager has framed and placed it.
    XSession::WaitFor([&] { return Client().topLeft() != QPoint(0, 0); }, 3000);
}

void RunningTrelmo::GO() {
    const QSize before = Client().size();
    PressButton({144, 104});
    x_.WaitForNewSize(window_, before);
    // GO lays out once the maximise has landed.
    Settle();
}

bool RunningTrelmo::AnswerFileDialog(const QString& title, const QString& path) {
    const QString pattern = "^" + title + "$";
    if (x_.FindWindow(pattern) == 0) return false;
    Settle();  // the name field takes the focus
    if (!path.isEmpty()) {
        // End, then Shift+Home selects the whole name in Qt's field and in the Windows
        // common dialog's, which knows no Ctrl+A.
        x_.Key("End");
        x_.Key("shift+Home");
        x_.Type(path);
    }
    x_.Key("Return");
    const bool closed = XSession::WaitFor([&] { return x_.FindWindow(pattern, 0) == 0; }, 5000);
    Settle();
    return closed;
}

int RunningTrelmo::WindowsTitledTrelmo() {
    return int(x_.Run("xdotool", {"search", "--onlyvisible", "--name", "^Trelmo$"})
                   .split('\n', Qt::SkipEmptyParts)
                   .size());
}

bool RunningTrelmo::DismissErrorBox() {
    if (!XSession::WaitFor([&] { return WindowsTitledTrelmo() == 2; }, 5000)) return false;
    Settle();
    x_.Key("Return");
    const bool closed = XSession::WaitFor([&] { return WindowsTitledTrelmo() == 1; }, 5000);
    Settle();
    return closed;
}

void RunningTrelmo::Minimise() {
    x_.Run("xdotool", {"windowminimize", "--sync", QString::number(window_)});
    Settle();
}

void RunningTrelmo::Activate() {
    x_.Run("xdotool", {"windowactivate", "--sync", QString::number(window_)});
    Settle();
}

void RunningTrelmo::ToggleMaximised() {
    const QSize before = Client().size();
    // The title bar lies just above the client area.
    x_.DoubleClick(Client().topLeft() + QPoint(Client().width() / 2, -8));
    x_.WaitForNewSize(window_, before);
    Settle();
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

namespace {

// Round(offset + a * side / 100), ties to even, in exact integer arithmetic.
int RoundedPosition(int offset, int a, int side, int sign) {
    const long long num = static_cast<long long>(a) * side;
    long long q = num / 100;
    const long long r = num % 100;
    if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
    return offset + sign * static_cast<int>(q);
}

}  // namespace

QPoint RunningTrelmo::GridPixel(const Square& sq, int x, int y) {
    const int side = sq.right - sq.left;
    return {RoundedPosition(sq.left, x, side, +1), RoundedPosition(sq.bottom, y, side, -1)};
}

QPoint RunningTrelmo::PixelFor(const Square& sq, int x, int y) {
    const int side = sq.right - sq.left;
    // One pixel past the start of the cell, so the conversion lands strictly inside it.
    const auto into = [&](int a) {
        return static_cast<int>(static_cast<long long>(a) * side / 100) + 1;
    };
    return {sq.left + into(x), sq.bottom - into(y)};
}
