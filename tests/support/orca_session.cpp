/*
 * Builds a private desktop of child processes in a scratch folder and turns Orca's debug log into
 * a list of utterances that tests can wait on. The constructor makes the folder, then the session
 * bus, then the accessibility bus, then Orca if asked, since each later process needs the
 * addresses of the earlier ones. ReadLog is the one place where log bytes become entries in
 * spoken_; the public queries call it first, then slice that list. mark_ is an index into the
 * list, shared by Mark and successive WaitForSpeech calls. Setup failures are thrown as
 * exceptions.
 */
#include "support/orca_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QTimer>
#include <stdexcept>

namespace {

// When this is thrown from the constructor, ~OrcaSession does not run; processes already started
// are then ended by the destructors of their QProcess members.
[[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// Orca's debug lines start with a time stamp; lines that do not continue the one before.
const QRegularExpression kStamped(QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d+ - )"));
// Includes the opening quote, so what follows it in a line is the utterance itself.
const QString kSpeechOutput = QStringLiteral("SPEECH OUTPUT: '");
// An utterance ends in its closing quote, then the voice's name and its settings:
// 'GO push button.'{'established': False}   'tab ' {...}   'Calc' voice=uppercase{...}
const QRegularExpression kUtteranceEnd(QStringLiteral(R"(^(.*?)'(?: voice=\w+)? ?\{.*\}$)"),
                                       QRegularExpression::DotMatchesEverythingOption);
// "ORCA: Starting registry" comes just before Orca enters its event loop.
const QByteArray kListening = "ORCA: Starting registry";

// The lazy group stops at the first quote followed by voice settings, so an apostrophe inside the
// text does not cut it short. "tab ' {...}" gives "tab " and, once trimmed, "tab".
QString UtteranceText(const QString& record) {
    const QRegularExpressionMatch m = kUtteranceEnd.match(record);
    QString text = m.hasMatch() ? m.captured(1) : record;
    // Without a voice (a SayAll with no speech server) the line ends in the quote.
    if (!m.hasMatch() && text.endsWith(u'\'')) text.chop(1);
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

}  // namespace

OrcaSession::OrcaSession(Start start) {
    if (!folder_.isValid()) Fail("no folder for the Orca session");
    for (const char* sub : {"home", "runtime", "prefs"}) QDir(folder_.path()).mkdir(sub);
    // The runtime directory must belong to its user alone, as the XDG rules for XDG_RUNTIME_DIR
    // demand.
    QFile::setPermissions(folder_.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QFile::copy(ORCA_CUSTOMIZATIONS, folder_.filePath("prefs/orca-customizations.py")))
        Fail("cannot copy " ORCA_CUSTOMIZATIONS);

    bus_ = std::make_unique<QProcess>();
    // busAddress_ is still empty while this bus starts, so Environment inserts no bus address for
    // it; later callers of Environment get the one stored here.
    busAddress_ = StartBus(*bus_, "bus.out");

    // The accessibility bus, as a desktop session has it before any program starts.
    QProcess getAddress;
    getAddress.setProcessEnvironment(Environment());
    getAddress.start("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus",
                                   "/org/a11y/bus", "org.a11y.Bus.GetAddress"});
    // waitForFinished is also false when dbus-send could not be started, so that case ends here
    // too.
    if (!getAddress.waitForFinished(10000) || getAddress.exitCode() != 0)
        Fail("the accessibility bus does not start: " +
             QString::fromUtf8(getAddress.readAllStandardError()));
    // The reply's one line of content: string "unix:path=...".
    const QRegularExpressionMatch quoted =
        QRegularExpression(QStringLiteral(R"re(string "([^"]+)")re"))
            .match(QString::fromUtf8(getAddress.readAllStandardOutput()));
    if (!quoted.hasMatch()) Fail("the accessibility bus's address is not in the reply");
    accessibilityAddress_ = quoted.captured(1);

    if (start == Start::OrcaFirst) StartOrca();
}

OrcaSession::~OrcaSession() {
    // The log has to be copied while folder_ exists; the folder goes with the members, after this
    // body.
    if (::testing::Test::HasFailure() && QFile::exists(DebugLogPath())) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QDir().mkpath("orca-logs");
        const QString kept =
            QString("orca-logs/%1.%2.log")
                .arg(test ? test->test_suite_name() : "orca", test ? test->name() : "session");
        // QFile::copy does not overwrite, so a log kept from an earlier run has to go first.
        QFile::remove(kept);
        QFile::copy(DebugLogPath(), kept);
    }
    // Clients end before the buses they talk to: Trelmo, Orca, the slow launcher, and then the two
    // buses.
    if (trelmo_) XSession::End(trelmo_->Process());
    if (orca_) {
        orca_->kill();
        orca_->waitForFinished(5000);
    }
    if (slowLauncher_) XSession::End(*slowLauncher_);
    if (slowBus_) XSession::End(*slowBus_);
    if (bus_) XSession::End(*bus_);
}

QString OrcaSession::StartBus(QProcess& bus, const QString& output) {
    bus.setProcessEnvironment(Environment());
    // The bus and the services it starts talk on its standard error: kept with Orca's log.
    bus.setStandardErrorFile(folder_.filePath(output));
    // With --nofork the daemon stays this QProcess's own child, so ending the QProcess ends the
    // bus.
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!bus.waitForStarted(5000)) Fail("dbus-daemon does not start");
    QElapsedTimer timer;
    timer.start();
    QByteArray address;
    // The address may arrive in pieces; only the newline shows that it is complete.
    while (!address.contains('\n') && timer.elapsed() < 10000) {
        bus.waitForReadyRead(200);
        address += bus.readAllStandardOutput();
    }
    if (!address.contains('\n')) Fail("dbus-daemon reports no address");
    return QString::fromUtf8(address).trimmed();
}

// Built anew on each call, so a process gets the bus address known at the moment it is started.
QProcessEnvironment OrcaSession::Environment() const {
    QProcessEnvironment env = x_.Environment();
    const QString home = folder_.filePath("home");
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", folder_.filePath("runtime"));
    env.insert("GSETTINGS_BACKEND", "memory");
    env.insert("LC_ALL", "C.UTF-8");
    // A desktop's own accessibility bus would take the place of this session's.
    env.remove("AT_SPI_BUS_ADDRESS");
    if (!busAddress_.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    return env;
}

void OrcaSession::StartOrca() {
    orca_ = std::make_unique<QProcess>();
    orca_->setProcessEnvironment(Environment());
    orca_->setStandardOutputFile(folder_.filePath("orca.out"));
    // Both streams share one file; Append keeps opening it for standard error from truncating it.
    orca_->setStandardErrorFile(folder_.filePath("orca.out"), QIODevice::Append);
    orca_->start("orca", {"-u", folder_.filePath("prefs"), "--debug-file=" + DebugLogPath()});
    if (!orca_->waitForStarted(5000)) Fail("orca does not start");

    QElapsedTimer timer;
    timer.start();
    // Orca exiting early ends the loop at once instead of using up the 20 seconds.
    while (!listening_ && timer.elapsed() < 20000 && orca_->state() == QProcess::Running) {
        if (!log_.isOpen()) {
            log_.setFileName(DebugLogPath());
            // Orca creates the log itself, so opening is retried until it exists. A file watcher
            // could not wait for it, as it cannot watch a missing path.
            if (!log_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                XSession::WaitFor([] { return false; }, 50);
                continue;
            }
        }
        ReadLog();
        if (!listening_) WaitForLog(std::chrono::milliseconds(200));
    }
    if (!listening_) {
        QFile out(folder_.filePath("orca.out"));
        out.open(QIODevice::ReadOnly);
        Fail("Orca does not start listening: " + QString::fromUtf8(out.readAll()));
    }
}

RunningTrelmo& OrcaSession::StartTrelmo(const QStringList& args,
                                        const QStringList& extraEnvironment) {
    QStringList environment = {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_,
                               "XDG_RUNTIME_DIR=" + folder_.filePath("runtime")};
    environment += extraEnvironment;
    // On a second call the new program is started before the old one is destroyed, and references
    // returned earlier become invalid.
    trelmo_ = std::make_unique<RunningTrelmo>(x_, environment, args);
    return *trelmo_;
}

RunningTrelmo& OrcaSession::StartTrelmoBehindSlowBus(std::chrono::milliseconds delay) {
    slowBus_ = std::make_unique<QProcess>();
    const QString slowBusAddress = StartBus(*slowBus_, "slow-bus.out");
    slowLauncher_ = std::make_unique<QProcess>();
    QProcessEnvironment env = Environment();
    // Replaces the session's address, so the launcher serves the slow bus that Trelmo will be
    // given below.
    env.insert("DBUS_SESSION_BUS_ADDRESS", slowBusAddress);
    slowLauncher_->setProcessEnvironment(env);
    // StartBus already directed the bus's own errors to this file, hence Append.
    slowLauncher_->setStandardErrorFile(folder_.filePath("slow-bus.out"), QIODevice::Append);
    slowLauncher_->start("/usr/bin/python3", {SLOW_ACCESSIBILITY_BUS, accessibilityAddress_,
                                              QString::number(delay.count())});
    QByteArray said;
    QElapsedTimer timer;
    timer.start();
    // Trelmo may start only after the launcher has reported ready, so that the delay under test is
    // the launcher's and not its start-up time.
    while (!said.contains("ready\n") && timer.elapsed() < 10000 &&
           slowLauncher_->state() != QProcess::NotRunning) {
        slowLauncher_->waitForReadyRead(200);
        said += slowLauncher_->readAllStandardOutput();
    }
    if (!said.contains("ready\n")) Fail("the slow accessibility bus launcher does not start");
    trelmo_ = std::make_unique<RunningTrelmo>(
        x_, QStringList{"DBUS_SESSION_BUS_ADDRESS=" + slowBusAddress,
                        "XDG_RUNTIME_DIR=" + folder_.filePath("runtime")});
    return *trelmo_;
}

void OrcaSession::ReadLog() {
    if (!log_.isOpen()) return;
    unread_ += log_.readAll();
    qsizetype start = 0;
    // Only complete lines are decoded, so a UTF-8 character split between two reads is never
    // converted in halves.
    for (qsizetype end = unread_.indexOf('\n'); end >= 0;
         start = end + 1, end = unread_.indexOf('\n', start)) {
        const QString line = QString::fromUtf8(unread_.constData() + start, end - start);
        const bool stamped = kStamped.match(line).hasMatch();
        // Checked before the branches below because this same stamped line may open the next
        // utterance. An utterance such as "hello'" without settings is therefore published only
        // when another stamped line arrives.
        if (inUtterance_ && stamped) {  // the utterance had no closing voice settings
            spoken_ << UtteranceText(utterance_);
            inUtterance_ = false;
        }
        if (inUtterance_) {
            utterance_ += u'\n' + line;
        } else if (const auto at = line.indexOf(kSpeechOutput); stamped && at >= 0) {
            utterance_ = line.mid(at + kSpeechOutput.size());
            inUtterance_ = true;
        } else if (stamped && line.contains(QLatin1String(kListening))) {
            listening_ = true;
        }
        // Runs for a line that has just opened an utterance as well as for a continuation, so a
        // one-line utterance is published immediately.
        if (inUtterance_ && kUtteranceEnd.match(utterance_).hasMatch()) {
            spoken_ << UtteranceText(utterance_);
            inUtterance_ = false;
        }
    }
    // After "a\nb\nc" start is 4, and "c" stays until its newline comes.
    unread_.remove(0, start);
}

// Returning says nothing about new content, so callers read the log again. Growth just before the
// watcher is set up goes unnoticed, which is why they pass short limits and loop.
void OrcaSession::WaitForLog(std::chrono::milliseconds atMost) {
    QEventLoop loop;
    QFileSystemWatcher watcher({DebugLogPath()});
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(atMost, &loop, &QEventLoop::quit);
    loop.exec();
}

QStringList OrcaSession::Spoken() {
    ReadLog();
    return spoken_;
}

qsizetype OrcaSession::Mark() {
    ReadLog();
    mark_ = spoken_.size();
    return mark_;
}

// Takes its own index and leaves mark_ alone, so it does not disturb later waits.
QStringList OrcaSession::SpokenSince(qsizetype mark) {
    ReadLog();
    return spoken_.mid(mark);
}

OrcaSession::Speech OrcaSession::WaitForSpeech(const QString& text,
                                               std::chrono::milliseconds timeout) {
    // Escaping makes the text literal, but it still matches anywhere: "0 points" is also found in
    // "10 points".
    return WaitForSpeech(QRegularExpression(QRegularExpression::escape(text)), timeout);
}

OrcaSession::Speech OrcaSession::WaitForSpeech(const QRegularExpression& pattern,
                                               std::chrono::milliseconds timeout) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + timeout;
    // Remembers how far the search has come, so each utterance is tested once per wait.
    qsizetype looked = mark_;
    while (true) {
        ReadLog();
        for (; looked < spoken_.size(); ++looked) {
            if (pattern.match(spoken_[looked]).hasMatch()) {
                // With mark_ at 4 and a match at index 6, lines holds entries 4 to 6 and mark_
                // becomes 7. A failed wait leaves mark_ where it was.
                Speech speech{spoken_.mid(mark_, looked + 1 - mark_), true};
                mark_ = looked + 1;
                return speech;
            }
        }
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        // Tested after the log has been read and searched, so speech already logged counts even
        // with a zero timeout. Without a running Orca the wait fails at once.
        if (left <= milliseconds(0) || !orca_ || orca_->state() != QProcess::Running)
            return {spoken_.mid(mark_), false};
        WaitForLog(std::min(left, milliseconds(250)));
    }
}

void OrcaSession::Keys(const QString& keys) {
    // Exactly one blank must separate keys, since split keeps empty parts and would pass them on.
    for (const QString& key : keys.split(u' ')) Key(key);
}

OrcaSession::Speech OrcaSession::GOAndThreePoints() {
    // Space goes to whatever has the focus, so GO must have it when this is called.
    Key("space");
    const Speech laidOut = WaitForSpeech("0 points");
    if (!laidOut.heard) return laidOut;
    // Shifted arrows move by 10 and plain ones by 1: from (50, 50) to (60, 60), then to (70, 70),
    // and five Ups give (70, 75).
    Keys("space shift+Up shift+Right space shift+Up shift+Right Up Up Up Up Up space");
    return WaitForSpeech("3 points");
}

// Lets a failed assertion show what was spoken instead of the awaited text.
std::ostream& operator<<(std::ostream& out, const OrcaSession::Speech& speech) {
    out << (speech.heard ? "Orca said:" : "Orca did not say it; it said:");
    for (const QString& line : speech.lines) out << "\n  '" << line.toStdString() << "'";
    return out;
}
