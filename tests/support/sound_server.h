#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private PulseAudio sound server whose one sink is a null sink (nothing is heard, every
// sample is kept), started for one test and ended with it, and a recording of what reaches
// the sink, taken with parec from the sink's monitor. The sink takes the set's sound as it
// is made (16-bit stereo at 44.1 kHz), so nothing is resampled on the way.
class SoundServer {
  public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Whether the server is up, and what to set PULSE_SERVER to for a client of it.
    bool Running() const { return running_; }
    QString Address() const { return "unix:" + folder_.filePath("native"); }
    // PULSE_SERVER=... for a program started beside it.
    QString EnvironmentEntry() const { return "PULSE_SERVER=" + Address(); }

    // Starts recording what reaches the sink; returns once the recording stream is
    // connected, so that nothing played after it is missed.
    bool StartRecording();
    // Everything recorded so far: s16le, stereo, interleaved.
    QByteArray Recorded();
    // How many playing streams the server has now.
    int PlayingStreams();

    // Runs a PulseAudio client tool against the server; its standard output.
    QString Run(const QString& program, const QStringList& args);

  private:
    QProcessEnvironment Environment() const;

    QTemporaryDir folder_;
    bool running_ = false;
    std::unique_ptr<QProcess> recorder_;
};
