/*
 * Runs a headless sway and a wayvnc, then drives them by starting one short command-line tool for
 * each gesture, query or screenshot. The constructor returns once sway's two sockets exist and its
 * seat reports a pointer, so later calls need no waiting of their own for the server. Every tool
 * and launched program gets its environment from ClientEnvironment, which carries those socket
 * paths. Window positions come from polling sway's JSON tree, and setup or screenshot failures are
 * thrown as exceptions.
 */
#include "e2e/wayland_session.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <stdexcept>

#include "support/x_session.h"

namespace {

[[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// Asks politely first and kills only after two seconds, so a program that ignores the request
// delays the teardown but cannot hang it.
void Stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(2000)) {
        p.kill();
        p.waitForFinished(2000);
    }
}

// Runs a server as nobody when the test runs as root; sway will not run as root.
void StartUnprivileged(QProcess& p, const QString& program, const QStringList& args) {
    if (getuid() == 0) {
        // setpriv replaces itself with the program, so the QProcess still refers to the server and
        // Stop reaches it directly.
        p.start("setpriv",
                QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + args);
    } else {
        p.start(program, args);
    }
    if (!p.waitForStarted(5000)) Fail(program + " does not start");
}

// Finds the node of the first window with the given app id in sway's tree.
QJsonObject FindWindowNode(const QJsonObject& node, const QString& appId) {
    if (node.value("app_id").toString() == appId) return node;
    // Depth first, tiled children before floating ones; an empty object means no match in this
    // branch.
    for (const char* key : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(key).toArray()) {
            QJsonObject found = FindWindowNode(child.toObject(), appId);
            if (!found.isEmpty()) return found;
        }
    }
    return {};
}

// Missing members read as 0, so an absent rectangle comes out empty and TreeRect keeps polling.
QRect RectOf(const QJsonValue& v) {
    const QJsonObject r = v.toObject();
    return {r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(),
            r.value("height").toInt()};
}

}  // namespace

WaylandSession::WaylandSession(QSize output) : output_(output) {
    if (!serverRuntime_.isValid() || !clientRuntime_.isValid()) Fail("no runtime folders");
    const QString dir = serverRuntime_.path();
    QFile config(dir + "/config");
    if (!config.open(QIODevice::WriteOnly)) Fail("cannot write sway's configuration");
    config.write(QString("output HEADLESS-1 resolution %1x%2\n")
                     .arg(output.width())
                     .arg(output.height())
                     .toUtf8());
    config.close();
    // The folder belongs to the test's user; without the change of owner the unprivileged sway
    // could not create its sockets in it.
    if (getuid() == 0 && ::chown(dir.toLocal8Bit().constData(), 65534, 65534) != 0) {
        Fail("cannot hand the runtime folder to nobody");
    }

    // Built from nothing rather than from the test's environment, so no display or session
    // variable of the surrounding desktop reaches sway.
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH"));
    env.insert("HOME", dir);
    env.insert("XDG_RUNTIME_DIR", dir);
    env.insert("WLR_BACKENDS", "headless");
    env.insert("WLR_RENDERER", "pixman");
    env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    sway_ = std::make_unique<QProcess>();
    sway_->setProcessEnvironment(env);
    sway_->setStandardOutputFile(QProcess::nullDevice());
    sway_->setStandardErrorFile(QProcess::nullDevice());
    StartUnprivileged(*sway_, "sway", {"--config", dir + "/config"});
    XSession::WaitFor(
        [&] {
            const QDir runtime(dir);
            // Sockets are listed only with QDir::System. The single-character pattern below takes
            // wayland-1 but not wayland-1.lock.
            const QStringList ipc = runtime.entryList({"sway-ipc.*.sock"}, QDir::System);
            const QStringList wayland = runtime.entryList({"wayland-?"}, QDir::System);
            if (ipc.isEmpty() || wayland.isEmpty()) return false;
            swaySocket_ = dir + "/" + ipc.constFirst();
            waylandSocket_ = dir + "/" + wayland.constFirst();
            return true;
        },
        10000);
    // Both paths are set together, only when both sockets were found, so testing one covers the
    // other.
    if (waylandSocket_.isEmpty()) Fail("sway does not start");

    env.insert("WAYLAND_DISPLAY", waylandSocket_);
    vnc_ = std::make_unique<QProcess>();
    vnc_->setProcessEnvironment(env);
    vnc_->setStandardOutputFile(QProcess::nullDevice());
    vnc_->setStandardErrorFile(QProcess::nullDevice());
    StartUnprivileged(*vnc_, "wayvnc", {"-u", dir + "/vnc.sock"});
    // Run reaches sway through swaySocket_, so this wait must come after the socket search; clicks
    // need the pointer it waits for.
    const bool pointer = XSession::WaitFor(
        [&] {
            return Run("swaymsg", {"-t", "get_seats"}).contains("\"pointer\"");
        },
        10000);
    if (!pointer) Fail("the seat has no pointer");
}

WaylandSession::~WaylandSession() {
    // Clients stop before the compositor they are connected to.
    for (auto& p : programs_) Stop(*p);
    if (vnc_) Stop(*vnc_);
    if (sway_) Stop(*sway_);
}

QProcessEnvironment WaylandSession::ClientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY a client cannot fall back to an X server. The Wayland socket is given as a
    // full path, so it is found although XDG_RUNTIME_DIR names a different folder.
    env.remove("DISPLAY");
    env.insert("XDG_RUNTIME_DIR", clientRuntime_.path());
    env.insert("WAYLAND_DISPLAY", waylandSocket_);
    env.insert("SWAYSOCK", swaySocket_);
    env.insert("QT_QPA_PLATFORM", "wayland");
    // Qt 6.4 trips over a compositor that offers text input to a seat it has not yet seen.
    env.insert("QT_IM_MODULE", "none");
    return env;
}

QProcess& WaylandSession::Launch(const QString& program, const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(ClientEnvironment());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(program, args);
    if (!p->waitForStarted(5000)) Fail(program + " does not start");
    // The vector holds pointers, so the returned reference stays valid when later launches make it
    // grow.
    programs_.push_back(std::move(p));
    return *programs_.back();
}

// Gives an empty string when the program does not start or finish in time, and ignores the exit
// code; pollers simply see no match and try again.
QString WaylandSession::Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(ClientEnvironment());
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        Stop(p);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QRect WaylandSession::TreeRect(const QString& appId, bool content, int timeoutMs) {
    QRect area;
    XSession::WaitFor(
        [&] {
            // An empty or broken answer parses to an empty object, in which no window is found, so
            // the poll goes on.
            const QJsonObject tree =
                QJsonDocument::fromJson(Run("swaymsg", {"-t", "get_tree"}).toUtf8()).object();
            const QJsonObject node = FindWindowNode(tree, appId);
            if (node.isEmpty()) return false;
            // With rect at (0, 23) and window_rect (2, 0, 1276, 775), the content lies at (2, 23)
            // with the size 1276 x 775.
            area = RectOf(node.value("rect"));
            // window_rect is the content's place within the node's rect.
            if (content) area = RectOf(node.value("window_rect")).translated(area.topLeft());
            return !area.isEmpty();
        },
        timeoutMs);
    return area;
}

QRect WaylandSession::WindowArea(const QString& appId, int timeoutMs) {
    return TreeRect(appId, false, timeoutMs);
}

QRect WaylandSession::ClientArea(const QString& appId, int timeoutMs) {
    return TreeRect(appId, true, timeoutMs);
}

namespace {

QImage Grab(const QProcessEnvironment& env, const QStringList& region) {
    QProcess p;
    p.setProcessEnvironment(env);
    // An empty region captures the whole output. PPM is uncompressed, which spares the polling
    // callers the cost of PNG coding.
    p.start("grim", region + QStringList{"-t", "ppm", "-"});
    if (!p.waitForFinished(10000)) Fail("grim does not finish");
    QImage shot;
    shot.loadFromData(p.readAllStandardOutput(), "PPM");
    if (shot.isNull()) Fail("the screenshot cannot be read");
    return shot.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage WaylandSession::Screenshot() {
    return Grab(ClientEnvironment(), {});
}

unsigned WaylandSession::PixelOnScreen(QPoint p) {
    // For (110, 150) the region is "110,150 1x1", so the image has one pixel, at its own origin.
    return PixelAt(Grab(ClientEnvironment(), {"-g", QString("%1,%2 1x1").arg(p.x()).arg(p.y())}),
                   {0, 0});
}

QImage WaylandSession::SaveScreenshot(const QString& name) {
    const QImage shot = Screenshot();
    QDir().mkpath("screenshots");
    shot.save("screenshots/" + name + ".png");
    return shot;
}

void WaylandSession::Click(QPoint p, int button) {
    const QString which = QString("button%1").arg(button);
    // Press and release act where the pointer is, so it moves first; each Run ends before the next
    // starts, which keeps the order.
    Run("swaymsg",
        {"seat", "seat0", "cursor", "set", QString::number(p.x()), QString::number(p.y())});
    Run("swaymsg", {"seat", "seat0", "cursor", "press", which});
    Run("swaymsg", {"seat", "seat0", "cursor", "release", which});
}

void WaylandSession::CtrlKey(const QString& letter, bool shift) {
    if (shift) {
        // -M holds a modifier and -m lets it go, so nothing stays pressed for the next gesture.
        Run("wtype", {"-M", "ctrl", "-M", "shift", letter, "-m", "shift", "-m", "ctrl"});
    } else {
        Run("wtype", {"-M", "ctrl", letter, "-m", "ctrl"});
    }
}

QByteArray WaylandSession::Shell(const QString& command, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(ClientEnvironment());
    // The second "sh" fills $0, so args start at $1. The output stays raw bytes, because decoding
    // it as text, as Run does, would spoil a PNG.
    p.start("sh", QStringList{"-c", command, "sh"} + args);
    if (!p.waitForFinished(10000)) {
        Stop(p);
        return {};
    }
    return p.readAllStandardOutput();
}

void WaylandSession::ParkPointer() {
    // Coordinates start at 0: on a 1280 x 800 output this is (1279, 799), the bottom-right pixel.
    Run("swaymsg", {"seat", "seat0", "cursor", "set", QString::number(output_.width() - 1),
                    QString::number(output_.height() - 1)});
}
