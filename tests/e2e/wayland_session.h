#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A private headless sway, a tiling Wayland compositor, and the gestures a person makes
// on it. sway refuses to run as root, so it runs as the unprivileged user nobody in a
// runtime folder of its own; wayvnc is attached only so that the seat has a pointer.
// Clicks go through swaymsg, screenshots come from grim. Programs run as the test's own
// user and reach the compositor through the socket's full path.
class WaylandSession {
  public:
    explicit WaylandSession(QSize output = QSize(1280, 800));
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // Starts a program with Qt's native Wayland platform on this compositor; it is killed
    // with the session if still running.
    QProcess& Launch(const QString& program, const QStringList& args = {});

    // The output's size in pixels.
    QSize Output() const { return output_; }
    // The area the compositor gives the window with the given app id, its border included
    // but not its title bar, in output coordinates; empty if there is none after the
    // timeout.
    QRect WindowArea(const QString& appId, int timeoutMs = 10000);
    // The window's own content (the client area) in output coordinates.
    QRect ClientArea(const QString& appId, int timeoutMs = 10000);

    QImage Screenshot();
    // The colour (0x00BBGGRR) of one output pixel, read quickly.
    unsigned PixelOnScreen(QPoint p);
    // Saves a screenshot under the build's test output folder, for a person to look at.
    QImage SaveScreenshot(const QString& name);
    void Click(QPoint outputPosition, int button = 1);
    // Presses a letter with Ctrl held, through the compositor's virtual keyboard (wtype).
    void CtrlKey(const QString& letter, bool shift = false);
    // Runs a command among the compositor's clients (wl-copy, wl-paste, through sh) to its
    // end; its standard output.
    QByteArray Shell(const QString& command, const QStringList& args = {});
    // Moves the pointer out of the way, so that it hides nothing in a screenshot.
    void ParkPointer();

  private:
    QProcessEnvironment ClientEnvironment() const;
    QString Run(const QString& program, const QStringList& args);
    QRect TreeRect(const QString& appId, bool content, int timeoutMs);

    QSize output_;
    QTemporaryDir serverRuntime_;
    QTemporaryDir clientRuntime_;
    QString waylandSocket_;
    QString swaySocket_;
    std::unique_ptr<QProcess> sway_;
    std::unique_ptr<QProcess> vnc_;
    std::vector<std::unique_ptr<QProcess>> programs_;
};
