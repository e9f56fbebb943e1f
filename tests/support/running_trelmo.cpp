#include "support/running_trelmo.h"

#include <cmath>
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
    PictureUntil([&](const QImage& picture) { return ShowsSquare(picture); });
}

QImage RunningTrelmo::PictureUntil(const std::function<bool(const QImage&)>& shows, int timeoutMs) {
    QImage picture;
    x_.ScreenshotUntil(
        [&](const QImage& screen) {
            picture = screen.copy(Client());
            return shows(picture);
        },
        timeoutMs);
    return picture;
}

bool RunningTrelmo::ShowsSquare(const QImage& picture) const {
    const Square sq = SquareFor((QSizeF(picture.size()) / scale_).toSize());
    // The screen pixel in the middle of a unit: under a fractional scale the pixels at a
    // unit's edges may be shared with its neighbours.
    const auto at = [&](int x, int y) {
        return QPoint(int(std::floor((x + 0.5) * scale_)), int(std::floor((y + 0.5) * scale_)));
    };
    const int midX = (sq.left + sq.right) / 2, midY = (sq.top + sq.bottom) / 2;
    for (const QPoint edge : {QPoint(sq.left, midY), QPoint(sq.right - 1, midY),
                              QPoint(midX, sq.top), QPoint(midX, sq.bottom - 1)}) {
        if (PixelAt(picture, at(edge.x(), edge.y())) != 0x000000) return false;
    }
    for (const QPoint beside : {QPoint(sq.left - 2, midY), QPoint(sq.left + 2, midY),
                                QPoint(sq.right + 1, midY), QPoint(sq.right - 3, midY)}) {
        if (PixelAt(picture, at(beside.x(), beside.y())) != 0xFFFFFF) return false;
    }
    return true;
}

bool RunningTrelmo::AnswerFileDialog(const QString& title, const QString& path) {
    const QString pattern = "^" + title + "$";
    const unsigned long dialog = x_.FindWindow(pattern);
    if (dialog == 0) return false;
    // Until the dialog has the keyboard, keys go to the window behind it.
    if (!XSession::WaitFor([&] { return x_.HasKeyboard(dialog); })) return false;
    if (!path.isEmpty()) {
        // End, then Shift+Home selects the whole name in Qt's field and in the Windows
        // common dialog's, which knows no Ctrl+A.
        x_.Key("End");
        x_.Key("shift+Home");
        x_.Type(path);
    }
    x_.Key("Return");
    const bool closed = XSession::WaitFor([&] { return x_.FindWindow(pattern, 0) == 0; }, 5000);
    // The next keys are the program's again: the main window's, or those of a box that the
    // answer brought up.
    return closed &&
           XSession::WaitFor([&] { return WindowsTitledTrelmoIds().contains(x_.FocusedWindow()); });
}

QList<unsigned long> RunningTrelmo::WindowsTitledTrelmoIds() {
    QList<unsigned long> ids;
    for (const QString& id : x_.Run("xdotool", {"search", "--onlyvisible", "--name", "^Trelmo$"})
                                 .split('\n', Qt::SkipEmptyParts)) {
        ids.append(id.toULong());
    }
    return ids;
}

unsigned long RunningTrelmo::SecondWindow() {
    const QList<unsigned long> ids = WindowsTitledTrelmoIds();
    return ids.size() == 2 ? ids[ids.indexOf(window_) == 0 ? 1 : 0] : 0;
}

bool RunningTrelmo::DismissErrorBox() {
    unsigned long box = 0;
    if (!XSession::WaitFor([&] { return (box = SecondWindow()) != 0; }, 5000)) return false;
    // Return is the box's OK only once the box has the keyboard.
    if (!XSession::WaitFor([&] { return x_.HasKeyboard(box); })) return false;
    x_.Key("Return");
    const bool closed = XSession::WaitFor([&] { return WindowsTitledTrelmo() == 1; }, 5000);
    return closed && XSession::WaitFor([&] { return x_.HasKeyboard(window_); });
}

void RunningTrelmo::Minimise() {
    x_.Run("xdotool", {"windowminimize", QString::number(window_)});
    XSession::WaitFor([&] { return !x_.Viewable(window_); });
}

void RunningTrelmo::Activate() {
    x_.Run("xdotool", {"windowactivate", QString::number(window_)});
    XSession::WaitFor([&] { return x_.Viewable(window_) && x_.HasKeyboard(window_); });
}

void RunningTrelmo::ToggleMaximised() {
    const QSize before = Client().size();
    // The title bar lies just above the client area.
    x_.DoubleClick(Client().topLeft() + QPoint(Client().width() / 2, -8));
    x_.WaitForNewSize(window_, before);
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
