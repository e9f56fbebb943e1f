// The system's sound output on its own against a private PulseAudio: a play that runs to
// its end, the next on the stream kept for it, one stopped midway, a new play in place of
// one still running, and a machine whose server is not there.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "app/desktop/system_sound_output.h"
#include "core/set_sound.h"
#include "support/sound_server.h"
#include "support/x_session.h"

namespace {

// Pulls PULSE_SERVER to the given address for one test: the output reads it when it plays.
struct ServerAddress {
    explicit ServerAddress(const QString& address) { qputenv("PULSE_SERVER", address.toUtf8()); }
    ~ServerAddress() { qunsetenv("PULSE_SERVER"); }
};

SoundSamples Sound() {
    return std::make_shared<const std::vector<std::int16_t>>(
        RenderSetSound(PointList{{0, 0}, {100, 100}}, SoundLine{1, 0}));
}

// Whether the server has received the sound as its samples say, `times` times in all: the
// recording holds its first tone, sample for sample, as often.
bool Heard(SoundServer& server, const std::vector<std::int16_t>& sound, int times = 1) {
    const std::size_t firstTone = 2 * std::size_t(kSoundLead * kSoundRate);
    const QByteArray start(reinterpret_cast<const char*>(sound.data() + firstTone),
                           qsizetype(kSoundRate * 0.1 * 4));
    return XSession::WaitFor([&] { return server.Recorded().count(start) >= times; }, 10000);
}

TEST(SoundOutput, PlaysToTheEndStopsMidwayAndAPlayTakesThePlaceOfTheLast) {
    SoundServer server;
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.StartRecording());
    ServerAddress address(server.Address());
    const auto output = SystemSoundOutput();
    EXPECT_FALSE(output->Playing());

    ASSERT_TRUE(output->Play(Sound()));
    EXPECT_TRUE(output->Playing());
    EXPECT_TRUE(Heard(server, *Sound()));
    // The sound lasts under four seconds; the output says when it has ended.
    EXPECT_TRUE(XSession::WaitFor([&] { return !output->Playing(); }, 10000));
    EXPECT_TRUE(XSession::WaitFor([&] { return server.PlayingStreams() == 0; }, 10000));

    // The stream waits between plays: the next is heard again from its start.
    ASSERT_TRUE(output->Play(Sound()));
    EXPECT_TRUE(Heard(server, *Sound(), 2));
    ASSERT_TRUE(output->Play(Sound()));
    EXPECT_TRUE(output->Playing());
    EXPECT_TRUE(Heard(server, *Sound(), 3));
    EXPECT_TRUE(XSession::WaitFor([&] { return server.PlayingStreams() == 1; }, 10000));
    output->Stop();
    EXPECT_FALSE(output->Playing());
    EXPECT_TRUE(XSession::WaitFor([&] { return server.PlayingStreams() == 0; }, 10000));
    output->Stop();
    EXPECT_FALSE(output->Playing());
    // A play after a stop starts from the sound's start too.
    ASSERT_TRUE(output->Play(Sound()));
    EXPECT_TRUE(Heard(server, *Sound(), 4));
}

TEST(SoundOutput, WithoutAServerThereIsNoDeviceAndNothingPlays) {
    ServerAddress address("unix:" + QDir::temp().filePath("trelmo-no-server"));
    const auto output = SystemSoundOutput();
    EXPECT_FALSE(output->Play(Sound()));
    EXPECT_FALSE(output->Playing());
    output->Stop();
    EXPECT_FALSE(output->Play(Sound()));
}

TEST(SoundOutput, AServerThatTakesTheConnectionAndNeverAnswersIsNoDeviceNotAHeldWindow) {
    // A socket that the system accepts connections on, and nobody reads.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = folder.filePath("native").toLocal8Bit();
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(path.size()), sizeof name.sun_path);
    std::memcpy(name.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&name), sizeof name), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ServerAddress address("unix:" + QString::fromLocal8Bit(path));
    const auto output = SystemSoundOutput();
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(output->Play(Sound()));
    // The output's own wait is 2 s; the library alone would hold the key for 30 s.
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_FALSE(output->Playing());
    close(listener);
}

}  // namespace
