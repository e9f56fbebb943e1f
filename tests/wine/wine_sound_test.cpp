// The Windows program's sound under Wine: the play key's buffer goes through the system's
// wave output to Wine's sound driver, which plays it on a private PulseAudio whose null
// sink is recorded; without a server the program has no device, and goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdint>
#include <vector>

#include "core/plot_geometry.h"
#include "core/point.h"
#include "core/set_sound.h"
#include "support/image_pixels.h"
#include "support/running_trelmo.h"
#include "support/sound_server.h"
#include "support/windows_build.h"

namespace {

constexpr unsigned kBlue = 0xFF0000;

using T = RunningTrelmo;

// Frames of a recording (s16le stereo) from its first to its last one that is not silent:
// Wine's mixer may change the least bits of a sample, never where the sound starts and
// ends.
int AudibleFrames(const QByteArray& recording) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(recording.constData());
    const int frames = int(recording.size() / 4);
    const auto loud = [&](int f) {
        return std::abs(samples[2 * f]) > 16 || std::abs(samples[2 * f + 1]) > 16;
    };
    int first = 0, last = frames;
    while (first < frames && !loud(first)) ++first;
    while (last > first && !loud(last - 1)) --last;
    return last - first;
}

class WineSound : public ::testing::Test {
  protected:
    WineSound() { RestartWine(); }
    ~WineSound() override { RestartWine(); }

    // GO and points at the set's positions, each seen on the picture.
    void GOAndPoints(T& trelmo) {
        trelmo.GO();
        const T::Square sq = T::SquareFor(trelmo.ClientUnits());
        for (const Point& p : points) trelmo.LeftClick(T::PixelFor(sq, p.X, p.Y));
        const QImage shown = trelmo.PictureUntil([&](const QImage& picture) {
            for (const Point& p : points) {
                if (PixelAt(picture, T::GridPixel(sq, p.X, p.Y) + QPoint(-1, -1)) != kBlue) {
                    return false;
                }
            }
            return true;
        });
        ASSERT_EQ(PixelAt(shown, T::GridPixel(sq, 90, 80) + QPoint(-1, -1)), kBlue);
    }
    // A point added after the key: the window still takes presses and draws them.
    bool StillTakesPoints(T& trelmo) {
        const T::Square sq = T::SquareFor(trelmo.ClientUnits());
        trelmo.LeftClick(T::PixelFor(sq, 30, 70));
        const QImage shown = trelmo.PictureUntil([&](const QImage& picture) {
            return PixelAt(picture, T::GridPixel(sq, 30, 70) + QPoint(-1, -1)) == kBlue;
        });
        return PixelAt(shown, T::GridPixel(sq, 30, 70) + QPoint(-1, -1)) == kBlue;
    }

    const std::vector<Point> points = {{10, 20}, {50, 40}, {90, 80}};
    XSession x;
};

TEST_F(WineSound, PPlaysTheSetThroughWinesDriverToTheSoundServer) {
    SoundServer server;
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.StartRecording());
    T trelmo(x, {server.EnvironmentEntry()}, {WindowsProgram("trelmo.exe")}, WineRunner());
    GOAndPoints(trelmo);
    x.Key("p");
    // From the first tone's onset (x = 10) to the end of the last one's (x = 90).
    const int expected = int((0.8 * kSoundSweep + kToneLength) * kSoundRate);
    // Wine's driver keeps its stream while the program's device is open: the sound is
    // there once the recording holds about as much as it lasts.
    const bool whole = XSession::WaitFor(
        [&] { return AudibleFrames(server.Recorded()) > expected - kSoundRate / 20; }, 20000);
    const int heard = AudibleFrames(server.Recorded());
    EXPECT_TRUE(whole) << heard << " audible frames recorded";
    EXPECT_NEAR(heard, expected, kSoundRate / 20);
    EXPECT_TRUE(StillTakesPoints(trelmo));
}

TEST_F(WineSound, WithoutASoundServerTheKeyPlaysNothingAndTheWindowGoesOn) {
    const QString nowhere = "PULSE_SERVER=unix:" + QDir::temp().filePath("trelmo-no-server");
    T trelmo(x, {nowhere}, {WindowsProgram("trelmo.exe")}, WineRunner());
    GOAndPoints(trelmo);
    x.Key("p");
    x.Key("Escape");
    EXPECT_TRUE(StillTakesPoints(trelmo));
}

}  // namespace
