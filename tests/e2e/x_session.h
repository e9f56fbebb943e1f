#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A private X display (Xvfb) with a window manager (openbox), and the gestures a person
// makes on it, through xdotool. Screenshots come from ImageMagick's import.
class XSession {
  public:
    explicit XSession(QSize screen = QSize(1280, 800));
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    QString Display() const { return display_; }

    // Starts a program on this display; it is killed with the session if still running.
    QProcess& Launch(const QString& program, const QStringList& args = {},
                     const QStringList& extraEnvironment = {});
    // Runs a command on this display to its end; its standard output.
    QString Run(const QString& program, const QStringList& args, int timeoutMs = 10000);

    // The id of the first window whose name matches the pattern, or 0 after the timeout.
    unsigned long FindWindow(const QString& namePattern, int timeoutMs = 10000);
    // The window's client area in root coordinates (its frame excluded).
    QRect ClientGeometry(unsigned long window);

    QImage Screenshot();
    // Saves a screenshot under the build's test output folder, for a person to look at.
    QImage SaveScreenshot(const QString& name);

    void Click(QPoint rootPosition, int button = 1);
    void DoubleClick(QPoint rootPosition, int button = 1);
    void Type(const QString& text);
    void Key(const QString& keys);

    // Polls until the condition holds or the timeout passes; whether it held.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

  private:
    QProcessEnvironment Environment(const QStringList& extra = {}) const;

    QString display_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> windowManager_;
    std::vector<std::unique_ptr<QProcess>> programs_;
};

// The colour at a root position as 0x00BBGGRR.
unsigned int PixelAt(const QImage& shot, QPoint p);
