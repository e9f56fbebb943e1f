#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

// A private X display (Xvfb) with a window manager (openbox), and the gestures a person
// makes on it, through xdotool. Screenshots come from ImageMagick's import. The
// real-window tests, the benchmarks and scripts/screenshot all use this one harness, so
// the pitfalls of a fresh X server are handled here once:
// - the server never resets: it would when its last client leaves (a probe such as xprop,
//   before openbox has connected), and a connection made during the reset is refused, so
//   openbox would never come;
// - openbox is waited for until it owns the screen, or nothing maximises;
// - a maximise lands whenever the window manager gets to it: WaitForNewSize;
// - a click never asks xdotool to wait for the pointer to arrive, which never happens when
//   it is already there;
// - programs end before the window manager and the server, and the harness's own X
//   connection closes before the server goes, so nobody loses a live connection.
class XSession {
  public:
    explicit XSession(QSize screen = QSize(1280, 800));
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    QString Display() const { return display_; }
    // What a program needs in its environment to run on this display.
    QProcessEnvironment Environment(const QStringList& extra = {}) const;

    // Starts a program on this display; it is ended with the session if still running.
    QProcess& Launch(const QString& program, const QStringList& args = {},
                     const QStringList& extraEnvironment = {});
    // Ends a started program now (TERM, then KILL).
    static void End(QProcess& program);
    // Runs a command on this display to its end; its standard output.
    QString Run(const QString& program, const QStringList& args, int timeoutMs = 10000);

    // The id of the first window whose name matches the pattern, or 0 after the timeout.
    unsigned long FindWindow(const QString& namePattern, int timeoutMs = 10000);
    // The window's client area in root coordinates (its frame excluded).
    QRect ClientGeometry(unsigned long window);
    // Waits until the window's client size differs from `before` (a maximise or restore
    // that the window manager applies late); the client area then.
    QRect WaitForNewSize(unsigned long window, QSize before, int timeoutMs = 5000);

    QImage Screenshot();
    // Saves a screenshot under the build's test output folder, for a person to look at.
    QImage SaveScreenshot(const QString& name);
    static void Save(const QImage& shot, const QString& name);
    // Takes screenshots until one shows what the test waits for: that one, or the last one
    // at the timeout, so that the checks made on it say what the screen showed instead.
    QImage ScreenshotUntil(const std::function<bool(const QImage&)>& shows, int timeoutMs = 10000);
    // One root pixel as 0xRRGGBB, read straight from the server: fast enough to time by.
    unsigned long RootPixel(QPoint p);
    // Polls the root pixel until it has the colour; false after the timeout.
    bool WaitForPixel(QPoint p, unsigned long rgb, int timeoutMs);

    // Moves the pointer there without pressing anything.
    void MovePointer(QPoint rootPosition);
    void Click(QPoint rootPosition, int button = 1);
    void DoubleClick(QPoint rootPosition, int button = 1);
    // Left presses at each position in turn, in one xdotool run (its click would wait
    // 100 ms after each).
    void ClickAll(const std::vector<QPoint>& rootPositions);
    void Type(const QString& text);
    void Key(const QString& keys);

    // The top-level window that has the keyboard focus, where keys pressed now go; 0 when
    // there is none. The window manager's active window says nothing more about that, and
    // is missing while no window manager runs.
    unsigned long FocusedWindow();
    bool HasKeyboard(unsigned long window) { return FocusedWindow() == window; }
    // Whether the window is mapped with all its ancestors, so on the screen unless covered.
    bool Viewable(unsigned long window);

    // Polls until the condition holds or the timeout passes; whether it held.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

  private:
    QString display_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> windowManager_;
    std::vector<std::unique_ptr<QProcess>> programs_;
    ::Display* connection_ = nullptr;  // opened at the first RootPixel
};

// The colour at a root position as 0x00BBGGRR.
unsigned int PixelAt(const QImage& shot, QPoint p);
// The peak resident set size of a running process, in kilobytes; -1 if unknown.
long PeakResidentKiB(qint64 pid);
