#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <ostream>

#include "support/running_trelmo.h"

// Orca, the screen reader, listening to Trelmo on a private desktop: what a blind user
// would hear is what Orca writes as "SPEECH OUTPUT: '...'" lines into its debug log, and
// the tests read those lines back.
//
// What Orca 43 needs, all private to one session:
// - an X display (Orca's Gdk wants one; it remaps keys with xkbcomp on it): XSession's
//   Xvfb with openbox;
// - a D-Bus session bus whose services start with that DISPLAY, a scratch HOME and
//   GSETTINGS_BACKEND=memory (activated services inherit the bus's environment, and
//   at-spi-bus-launcher would otherwise start dconf on the user's own settings); the
//   accessibility bus is started through it before anything else (org.a11y.Bus
//   GetAddress), as a desktop session does;
// - `orca -u PREFS --debug-file=LOG` under LC_ALL=C.UTF-8 (English role names, UTF-8 log),
//   where PREFS holds orca-customizations.py (next to this file), which Orca runs at start:
//   no speech server (speechServerFactory None: Orca still logs every utterance, and
//   speech-dispatcher never starts), no braille, no sounds.
// Orca 43 has no first-run dialog; it writes its user-settings.conf into PREFS itself.
//
// Pitfalls met:
// - Orca's debug file is block-buffered and never flushed: a live reader sees nothing for
//   kilobytes. orca-customizations.py switches it to line buffering.
// - Orca refuses to start when the same user already runs an Orca anywhere (a desktop's,
//   another test's): the customizations drop that check for this private one.
// - Orca 43 hangs in its TERM handler (deregistering its listeners blocks) until its own
//   alarm kills it; the harness kills it outright: its display and buses are private.
// - Qt 6.4 joins the accessibility bus only if, when the program starts, the bus says a
//   screen reader is on (Orca sets org.a11y.Status IsEnabled) or
//   QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set: an Orca started after Trelmo hears nothing.
// - Qt 6.4 sends name and description changes with the object instead of the new text;
//   Orca 43 speaks nothing for them ("SPEECH: bad content sent to speak()"). What Orca
//   does speak without a focus move: an object of role Notification that is shown
//   (QAccessibleEvent(object, QAccessible::ObjectShow), also when it is hidden or has no
//   size), as "notification <name>.".
// - Orca echoes keys: a Tab is heard as "tab", Shift+Tab as "left shift" first.
class OrcaSession {
  public:
    // Orca starts at once (as for a user who runs a screen reader), or later, when the
    // test calls StartOrca (a screen reader turned on while the program runs).
    enum class Start { OrcaFirst, OrcaLater };

    // What Orca spoke, in order, from a mark on.
    struct Speech {
        QStringList lines;
        bool heard = false;  // whether the awaited utterance came before the deadline
    };

    explicit OrcaSession(Start start = Start::OrcaFirst);
    ~OrcaSession();
    OrcaSession(const OrcaSession&) = delete;
    OrcaSession& operator=(const OrcaSession&) = delete;

    // Starts Orca and waits until it listens to the accessibility bus.
    void StartOrca();
    // Starts build/trelmo on the session's display and buses; waits for its window.
    RunningTrelmo& StartTrelmo(const QStringList& args = {},
                               const QStringList& extraEnvironment = {});
    // Starts build/trelmo on a session bus of its own, whose accessibility bus launcher
    // names the session's accessibility bus only after the delay, as a loaded machine's may
    // answer after the window manager has activated the window.
    RunningTrelmo& StartTrelmoBehindSlowBus(std::chrono::milliseconds delay);
    RunningTrelmo& Trelmo() { return *trelmo_; }
    XSession& X() { return x_; }

    // Keys as xdotool names them ("Tab", "shift+Tab", "space").
    void Key(const QString& keys) { x_.Key(keys); }
    // Such keys one after the other, separated by blanks ("space shift+Up space").
    void Keys(const QString& keys);

    // Everything Orca has spoken, one entry per utterance, trailing blanks removed (a
    // key echo is logged as "tab ").
    QStringList Spoken();
    // Moves the mark to the end of what has been spoken; the mark.
    qsizetype Mark();
    QStringList SpokenSince(qsizetype mark);
    // Waits until Orca speaks, after the mark, an utterance that contains the text (or
    // matches the pattern); what it spoke from the mark up to that utterance. The mark
    // moves past it, so that waits in a row hear one utterance after the other.
    Speech WaitForSpeech(const QString& text,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
    Speech WaitForSpeech(const QRegularExpression& pattern,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // GO, then points at (50, 50), (60, 60) and (70, 75) from the keys: what Orca said up to
    // "3 points", not heard where the plot or the points were not announced.
    Speech GOAndThreePoints();

    // Orca's whole debug log, for a person reading a failure. The log of a failed test
    // is also kept as orca-logs/<suite>.<test>.log in the test's folder.
    QString DebugLogPath() const { return folder_.filePath("orca.log"); }

  private:
    // Reads what Orca has appended to its log since the last call.
    void ReadLog();
    // Blocks until the log grows or the time passes.
    void WaitForLog(std::chrono::milliseconds atMost);
    QProcessEnvironment Environment() const;
    // Starts a D-Bus session bus whose standard error goes to the named file; its address.
    QString StartBus(QProcess& bus, const QString& output);

    QTemporaryDir folder_;
    XSession x_;
    std::unique_ptr<QProcess> bus_;
    QString busAddress_;
    QString accessibilityAddress_;
    std::unique_ptr<QProcess> slowBus_;
    std::unique_ptr<QProcess> slowLauncher_;
    std::unique_ptr<QProcess> orca_;
    std::unique_ptr<RunningTrelmo> trelmo_;
    QFile log_;
    QByteArray unread_;  // the log's last, still incomplete line
    QString utterance_;  // a SPEECH OUTPUT line that continues on the next line
    bool inUtterance_ = false;
    bool listening_ = false;  // Orca has started its event loop
    QStringList spoken_;
    qsizetype mark_ = 0;
};

std::ostream& operator<<(std::ostream& out, const OrcaSession::Speech& speech);
