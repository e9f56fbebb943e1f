/*
 * Starts a PulseAudio daemon inside a temporary folder and drives its client tools as child
 * processes. Environment() ties the parts together: the daemon, the recorder and the tools all get
 * it, so they meet at the same socket and state folders. The constructor settles whether the
 * server runs, and StartRecording has to come before the sound whose samples Recorded is to
 * return.
 */
#include "support/sound_server.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

#include "support/x_session.h"

SoundServer::SoundServer() {
    if (!folder_.isValid()) return;
    // --daemonize returns once the server has started (or failed to), so that nothing waits
    // for it to come up. The server keeps everything in the test's folder.
    QProcess server;
    server.setProcessEnvironment(Environment());
    // -n skips the default startup script, so just the two -L modules load; the idle time of -1
    // keeps the server up between clients.
    server.start(
        "pulseaudio",
        {"-n", "--daemonize=yes", "--exit-idle-time=-1", "--disable-shm=yes",
         "--log-target=file:" + folder_.filePath("server.log"), "-L",
         "module-null-sink sink_name=trelmo rate=44100 channels=2 format=s16le", "-L",
         "module-native-protocol-unix auth-anonymous=1 socket=" + folder_.filePath("native")});
    // Exit status and code count only after the launcher has finished, so a failed start or a
    // timeout leaves this false.
    running_ = server.waitForFinished(30000) && server.exitStatus() == QProcess::NormalExit &&
               server.exitCode() == 0;
}

SoundServer::~SoundServer() {
    // The recorder goes first, while the server it is connected to is still up.
    if (recorder_) XSession::End(*recorder_);
    if (!running_) return;
    QProcess kill;
    kill.setProcessEnvironment(Environment());
    kill.start("pulseaudio", {"--kill"});
    kill.waitForFinished(10000);
}

QProcessEnvironment SoundServer::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder_.path());
    env.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", folder_.path());
    env.insert("PULSE_RUNTIME_PATH", folder_.filePath("runtime"));
    env.insert("PULSE_STATE_PATH", folder_.filePath("state"));
    env.insert("PULSE_SERVER", Address());
    return env;
}

QString SoundServer::Run(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(program, args);
    tool.waitForFinished(10000);
    // A tool that fails to start yields an empty string, like one that prints nothing.
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool SoundServer::StartRecording() {
    recorder_ = std::make_unique<QProcess>();
    recorder_->setProcessEnvironment(Environment());
    // Starting truncates this file, so a second call discards the earlier recording.
    recorder_->setStandardOutputFile(folder_.filePath("recorded.raw"));
    recorder_->start("parec", {"--raw", "--format=s16le", "--rate=44100", "--channels=2",
                               "--device=trelmo.monitor", "--latency-msec=20"});
    if (!recorder_->waitForStarted(10000)) return false;
    // The recording stream is there once the server lists it.
    return XSession::WaitFor(
        [&] {
            return !Run("pactl", {"list", "short", "source-outputs"}).trimmed().isEmpty();
        },
        10000);
}

QByteArray SoundServer::Recorded() {
    QFile recorded(folder_.filePath("recorded.raw"));
    return recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
}

int SoundServer::PlayingStreams() {
    // A stream that waits corked between plays is there, but plays nothing.
    const QJsonArray streams =
        QJsonDocument::fromJson(Run("pactl", {"--format=json", "list", "sink-inputs"}).toUtf8())
            .array();
    // A stream without a "corked" field counts as playing; unparsable output gives 0.
    return int(std::ranges::count_if(
        streams, [](const QJsonValue& stream) { return !stream["corked"].toBool(); }));
}
