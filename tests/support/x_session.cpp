/*
 * Runs a private X server and drives programs on it, mostly by starting command-line tools and
 * reading what they print. The constructor must go in order: Xvfb reports its display number,
 * Environment hands that number to child programs, and openbox is the first to need it. Gestures
 * and window queries are single calls of Run, pixel reads use a direct Xlib connection, and
 * WaitFor turns one-off checks into waits. Fail throws when a step cannot be done, while a wait
 * that runs out hands back a value the caller has to check.
 */
#include "support/x_session.h"

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>
#include <fstream>
#include <stdexcept>

// Xlib's macros (Status, None, ...) clash with Qt's names: it comes after every Qt header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

[[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

}  // namespace

// Each wait lasts up to 2 s, so a stubborn program costs about 4 s. On a program that has already
// ended this does nothing, so the destructor may go over programs a test ended itself.
void XSession::End(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(2000)) {
        p.kill();
        p.waitForFinished(2000);
    }
}

// If a step here throws, ~XSession does not run; the QProcess members are destroyed instead, which
// kills the programs already started.
XSession::XSession(QSize screen) {
    xvfb_ = std::make_unique<QProcess>();
    // -displayfd picks a free display number and reports it, so tests never collide.
    xvfb_->start("Xvfb", {"-displayfd", "1", "-screen", "0",
                          QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten",
                          "tcp", "-noreset", "-dpi", "96"});
    if (!xvfb_->waitForStarted(5000)) Fail("Xvfb does not start");
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    // The number may arrive in pieces, so only the newline shows that it is whole: "1" then "2\n"
    // gives display ":12", not ":1".
    while (!number.contains('\n') && timer.elapsed() < 10000) {
        xvfb_->waitForReadyRead(200);
        number += xvfb_->readAllStandardOutput();
    }
    if (!number.contains('\n')) Fail("Xvfb reports no display");
    display_ = ":" + QString::fromLatin1(number).trimmed();

    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(Environment());
    windowManager_->start("openbox", {});
    if (!windowManager_->waitForStarted(5000)) Fail("openbox does not start");
    // openbox owns the screen once the root window carries its check property.
    const bool managed = WaitFor(
        [&] {
            // The text decides, not the exit code: without the property xprop prints a message
            // that has no window id in it.
            return Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
        },
        10000);
    if (!managed) Fail("openbox does not take the screen");
}

XSession::~XSession() {
    for (auto& p : programs_) End(*p);
    if (windowManager_) End(*windowManager_);
    if (connection_) XCloseDisplay(connection_);
    if (xvfb_) End(*xvfb_);
}

QProcessEnvironment XSession::Environment(const QStringList& extra) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    // Either of these, inherited from the caller, could send a Qt program to another platform than
    // this X display.
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    if (!env.contains("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder; a fresh machine's root session may have none.
        const QString dir = QDir::tempPath() + "/trelmo-e2e-runtime-" + QString::number(getuid());
        QDir().mkpath(dir);
        // mkpath leaves the mode to the umask and does nothing for a folder that exists, so the
        // owner-only mode is set each time.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", dir);
    }
    // These come last and so override anything set above. The split is at the first '=', so
    // "A=b=c" gives A the value "b=c".
    for (const QString& assignment : extra) {
        const auto eq = assignment.indexOf('=');
        env.insert(assignment.left(eq), assignment.mid(eq + 1));
    }
    return env;
}

QProcess& XSession::Launch(const QString& program, const QStringList& args,
                           const QStringList& extraEnvironment) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Environment(extraEnvironment));
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(program, args);
    if (!p->waitForStarted(5000)) Fail(program + " does not start");
    // The vector holds pointers, so the reference returned stays valid when later launches make
    // the vector grow.
    programs_.push_back(std::move(p));
    return *programs_.back();
}

QString XSession::Run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(program, args);
    // A program that cannot start also ends up here, so an empty result may mean no start, a
    // timeout or no output. The exit code is not looked at.
    if (!p.waitForFinished(timeoutMs)) {
        End(p);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

unsigned long XSession::FindWindow(const QString& namePattern, int timeoutMs) {
    unsigned long id = 0;
    WaitFor(
        [&] {
            const QStringList ids =
                Run("xdotool", {"search", "--onlyvisible", "--name", namePattern})
                    .split('\n', Qt::SkipEmptyParts);
            // Text that is no number converts to 0, which keeps the wait going just as an empty
            // search does.
            if (!ids.isEmpty()) id = ids.constFirst().toULong();
            return id != 0;
        },
        timeoutMs);
    return id;
}

QRect XSession::ClientGeometry(unsigned long window) {
    const QString info = Run("xwininfo", {"-id", QString::number(window)});
    auto field = [&](const QString& name) {
        // The value is the rest of the line after the label: "Width: 640" gives 640. A window that
        // is gone has no such line, so this throws.
        const auto at = info.indexOf(name);
        if (at < 0) Fail("xwininfo has no " + name);
        return info.mid(at + name.size()).section('\n', 0, 0).trimmed().toInt();
    };
    return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                 field("Height:"));
}

QRect XSession::WaitForNewSize(unsigned long window, QSize before, int timeoutMs) {
    QRect client = ClientGeometry(window);
    WaitFor(
        [&] {
            client = ClientGeometry(window);
            return client.size() != before;
        },
        timeoutMs);
    // At the timeout this is the last area read, still of the old size, so a caller that needs the
    // change must compare.
    return client;
}

QImage XSession::Screenshot() {
    QTemporaryFile file(QDir::tempPath() + "/trelmo-shot-XXXXXX.png");
    if (!file.open()) Fail("no temporary file for a screenshot");
    Run("import", {"-window", "root", file.fileName()});
    // The image is loaded while `file` is still in scope, because QTemporaryFile deletes the file
    // when it is destroyed.
    QImage shot(file.fileName());
    if (shot.isNull()) Fail("the screenshot cannot be read");
    return shot;
}

QImage XSession::SaveScreenshot(const QString& name) {
    QImage shot = Screenshot();
    Save(shot, name);
    return shot;
}

void XSession::Save(const QImage& shot, const QString& name) {
    QDir().mkpath("screenshots");
    shot.save("screenshots/" + name + ".png");
}

QImage XSession::ScreenshotUntil(const std::function<bool(const QImage&)>& shows, int timeoutMs) {
    QImage shot;
    WaitFor(
        [&] {
            shot = Screenshot();
            return shows(shot);
        },
        timeoutMs);
    return shot;
}

unsigned long XSession::FocusedWindow() {
    return Run("xdotool", {"getwindowfocus"}).trimmed().toULong();
}

bool XSession::Viewable(unsigned long window) {
    return Run("xwininfo", {"-id", QString::number(window)}).contains("Map State: IsViewable");
}

void XSession::MovePointer(QPoint p) {
    Run("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())});
}

// One xdotool run moves and clicks, so the press lands after the move. (--sync would wait
// forever when the pointer is already at the place.)
void XSession::Click(QPoint p, int button) {
    Run("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click",
                    QString::number(button)});
}

void XSession::DoubleClick(QPoint p, int button) {
    Run("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click",
                    "--repeat", "2", "--delay", "80", QString::number(button)});
}

void XSession::ClickAll(const std::vector<QPoint>& positions) {
    QStringList args;
    for (const QPoint& p : positions) {
        args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "mousedown"
             << "1"
             << "mouseup"
             << "1";
    }
    // Ten minutes, because a long list in one run could outlast Run's usual 10 s and be ended
    // part-way.
    Run("xdotool", args, 600000);
}

unsigned long XSession::RootPixel(QPoint p) {
    // The connection is kept for later calls, so a polling loop pays for connecting once.
    if (!connection_) connection_ = XOpenDisplay(display_.toLatin1().constData());
    if (!connection_) Fail("cannot connect to " + display_);
    XImage* image = XGetImage(connection_, DefaultRootWindow(connection_), p.x(), p.y(), 1, 1,
                              AllPlanes, ZPixmap);
    if (!image) return 0;
    // The mask keeps the 24 colour bits. A read that returned no image gave 0 above, the same
    // value as black.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

bool XSession::WaitForPixel(QPoint p, unsigned long rgb, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (RootPixel(p) != rgb) {
        if (timer.elapsed() > timeoutMs) return false;
        // A pause of 200 microseconds, against WaitFor's 50 ms, keeps the measured moment close to
        // the real change.
        QThread::usleep(200);
    }
    return true;
}

void XSession::Type(const QString& text) {
    Run("xdotool", {"type", "--delay", "20", text});
}

void XSession::Key(const QString& keys) {
    Run("xdotool", {"key", keys});
}

bool XSession::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (true) {
        // The condition is tried before the clock is looked at, so it runs at least once even with
        // a timeout of 0.
        if (condition()) return true;
        if (timer.elapsed() > timeoutMs) return false;
        QThread::msleep(50);
    }
}

unsigned int PixelAt(const QImage& shot, QPoint p) {
    const QColor c = shot.pixelColor(p);
    // Red is the low byte here, the reverse of RootPixel: pure red is 0x0000FF from this function
    // and 0xFF0000 from that one.
    return unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
}

long PeakResidentKiB(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        // Words are read one by one until the label; the number that follows it is in kB. A
        // process that has gone has no status file, so the loop ends at once and -1 is returned.
        if (key == "VmHWM:") {
            long value = -1;
            status >> value;
            return value;
        }
    }
    return -1;
}
