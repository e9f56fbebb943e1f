// The set heard through a real sound server: a private PulseAudio with a null sink, the
// window started against it, the keys pressed as a blind user presses them with Orca
// listening, and what reached the sink recorded and held against the core's own render of
// the same set; and a machine without a server, where the window says so and goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <optional>
#include <vector>

#include "core/regression.h"
#include "core/set_sound.h"
#include "support/orca_session.h"
#include "support/sound_server.h"

namespace {

// The part of a sound between its first and its last sample that is not silence.
QByteArray Audible(const QByteArray& sound) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(sound.constData());
    const qsizetype count = sound.size() / qsizetype(sizeof(std::int16_t));
    qsizetype first = 0, last = count;
    while (first < count && samples[first] == 0) ++first;
    while (last > first && samples[last - 1] == 0) --last;
    // Whole frames, left and right.
    first -= first % 2;
    last += last % 2;
    return sound.mid(first * 2, (last - first) * 2);
}

QByteArray Bytes(const std::vector<std::int16_t>& samples) {
    return QByteArray(reinterpret_cast<const char*>(samples.data()),
                      qsizetype(samples.size() * sizeof(std::int16_t)));
}

// The three points that the keys below enter, and the core's sound of them.
const PointList kPoints = {{50, 50}, {60, 60}, {70, 75}};

QByteArray SoundOfThePoints(bool withLine) {
    std::optional<SoundLine> line;
    if (withLine) {
        const Regression r = CalcRegression(kPoints);
        line = SoundLine{double(r.Slope), double(r.Intercept)};
    }
    return Bytes(RenderSetSound(kPoints, line));
}

class SoundTest : public ::testing::Test {
  protected:
    // Whether the running window has the sound server's client library loaded.
    bool ClientLibraryLoaded() {
        QFile maps(QString("/proc/%1/maps").arg(session.Trelmo().Process().processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libpulse");
    }

    // The window started with this environment entry, after GO and three points added by
    // keys.
    void StartWithThreePoints(const QString& environment) {
        session.StartTrelmo({}, {environment});
        ASSERT_TRUE(session.WaitForSpeech("GO").heard);
        const auto threePoints = session.GOAndThreePoints();
        ASSERT_TRUE(threePoints.heard) << threePoints;
    }

    OrcaSession session;
};

TEST_F(SoundTest, PAfterCalcPlaysThePointsAndTheLineToTheSoundServerAsTheCoreRendersThem) {
    SoundServer server;
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.StartRecording());
    ASSERT_NO_FATAL_FAILURE(StartWithThreePoints(server.EnvironmentEntry()));
    // Calc, two buttons before the plot, then back to the plot: P works wherever the focus
    // is, so it is pressed on the Calc button.
    session.Key("shift+Tab");
    ASSERT_TRUE(session.WaitForSpeech("Calc push button").heard);
    session.Key("space");
    ASSERT_TRUE(session.WaitForSpeech("相関係数").heard);
    // A window that has not played has loaded nothing of the sound server's.
    EXPECT_FALSE(ClientLibraryLoaded());
    session.Key("p");
    const auto said = session.WaitForSpeech("Playing 3 points and the line");
    ASSERT_TRUE(said.heard) << said;

    // The whole sound reaches the sink, sample for sample: nothing resampled or scaled.
    const QByteArray expected = Audible(SoundOfThePoints(true));
    ASSERT_GT(expected.size(), 44100 * 4);
    const bool whole =
        XSession::WaitFor([&] { return server.Recorded().contains(expected); }, 15000);
    const QByteArray heard = Audible(server.Recorded());
    EXPECT_TRUE(whole) << "recorded " << heard.size() << " audible bytes of " << expected.size();
    EXPECT_TRUE(XSession::WaitFor([&] { return server.PlayingStreams() == 0; }, 10000));
    EXPECT_TRUE(ClientLibraryLoaded());
}

TEST_F(SoundTest, PAgainStopsThePlayAndTheSinkHearsOnlyItsStart) {
    SoundServer server;
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.StartRecording());
    ASSERT_NO_FATAL_FAILURE(StartWithThreePoints(server.EnvironmentEntry()));
    // The second key comes before the first's words are spoken, which it replaces.
    session.Keys("p p");
    const auto said = session.WaitForSpeech("Stopped");
    ASSERT_TRUE(said.heard) << said;
    EXPECT_TRUE(XSession::WaitFor([&] { return server.PlayingStreams() == 0; }, 10000));
    // What reached the sink is a beginning of the sound, shorter than the whole: the first
    // point's tone comes 1.75 s in, long after the second key.
    const QByteArray whole = SoundOfThePoints(false);
    const QByteArray heard = Audible(server.Recorded());
    EXPECT_LT(heard.size(), Audible(whole).size());
    // And the window goes on: P plays again.
    session.Key("p");
    EXPECT_TRUE(session.WaitForSpeech("Playing 3 points").heard);
}

TEST_F(SoundTest, WithoutASoundServerPSaysThereIsNoSoundDeviceAndTheWindowGoesOn) {
    const QString nowhere = "PULSE_SERVER=unix:" + QDir::temp().filePath("trelmo-no-server");
    ASSERT_NO_FATAL_FAILURE(StartWithThreePoints(nowhere));
    session.Key("p");
    auto said = session.WaitForSpeech("No sound device");
    ASSERT_TRUE(said.heard) << said;
    session.Keys("Up space");
    said = session.WaitForSpeech("4 points");
    EXPECT_TRUE(said.heard) << said;
    session.Key("p");
    EXPECT_TRUE(session.WaitForSpeech("No sound device").heard);
}

}  // namespace
