// The set as sound, read back from the samples as a listener would hear them: each tone
// where the mapping puts it in time, pitch and stereo position; the line gliding with its
// slope; nothing clipped, nothing after the end, the same bytes every time.
#include "core/set_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<std::int16_t>;

int FrameAt(double seconds) {
    return int(std::lround(seconds * kSoundRate));
}

// The strength of one frequency in a channel over [from, from + count), by Goertzel's
// recurrence (the library's cosine is fine here: only the sound itself must be exact).
double Strength(const Samples& s, int channel, int from, int count, double hz) {
    const double k = 2 * std::cos(2 * kPi * hz / kSoundRate);
    double s1 = 0, s2 = 0;
    for (int i = from; i < from + count; ++i) {
        const double s0 = s[std::size_t(2 * i + channel)] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / count;
}

double Energy(const Samples& s, int channel, int from, int count) {
    double sum = 0;
    for (int i = from; i < from + count; ++i) {
        const double v = s[std::size_t(2 * i + channel)];
        sum += v * v;
    }
    return sum;
}

bool SilentBetween(const Samples& s, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (s[std::size_t(2 * i)] != 0 || s[std::size_t(2 * i + 1)] != 0) return false;
    }
    return true;
}

// The strongest frequency of both channels over a window, searched in steps of a tenth of
// a semitone across the whole range the sound uses.
double StrongestPitch(const Samples& s, int from, int count) {
    double best = 0, bestHz = 0;
    for (double step = -6; step <= kSemitones + 6; step += 0.1) {
        const double hz = kLowestPitch * std::pow(2.0, step / 12);
        const double strength = Strength(s, 0, from, count, hz) + Strength(s, 1, from, count, hz);
        if (strength > best) best = strength, bestHz = hz;
    }
    return bestHz;
}

const int kLength = FrameAt(kSoundLead + kSoundSweep + kToneLength + kSoundLead);

}  // namespace

TEST(SetSound, EachToneSoundsWhereTheMappingPutsItInTimePitchAndPosition) {
    const struct {
        const char* name;
        PointList points;
    } sets[] = {
        {"rising", {{10, 10}, {50, 50}, {90, 90}}},
        {"falling", {{10, 90}, {50, 50}, {90, 10}}},
        {"flat", {{20, 40}, {60, 40}}},
        {"one outlier", {{10, 12}, {30, 30}, {50, 52}, {70, 68}, {90, 15}}},
        {"ties in x", {{40, 20}, {40, 80}}},
        {"off the square", {{-50, 150}, {250, -7}}},
        {"the corners", {{0, 0}, {100, 100}}},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        const Samples sound = RenderSetSound(set.points, std::nullopt);
        ASSERT_EQ(sound.size(), std::size_t(2 * kLength));
        for (const Point& p : set.points) {
            SCOPED_TRACE(testing::Message() << "point " << p.X << ", " << p.Y);
            const ToneMapping m = MapPoint(p);
            const double x = std::clamp(p.X, 0, kSquareSide), y = std::clamp(p.Y, 0, kSquareSide);
            EXPECT_DOUBLE_EQ(m.Onset, kSoundLead + x / kSquareSide * kSoundSweep);
            EXPECT_DOUBLE_EQ(m.Pan, x / kSquareSide);
            const double semitones = std::round(y * kSemitones / kSquareSide);
            EXPECT_NEAR(m.Pitch, kLowestPitch * std::pow(2.0, semitones / 12), 1e-9);

            // Silent just before its onset (no other tone starts that close), sounding after.
            const int onset = FrameAt(m.Onset);
            EXPECT_TRUE(SilentBetween(sound, onset - FrameAt(0.005), onset));
            EXPECT_GT(
                Energy(sound, 0, onset, FrameAt(0.01)) + Energy(sound, 1, onset, FrameAt(0.01)), 0);

            // In the tone's steady middle its pitch is far stronger than a semitone off.
            const int middle = onset + FrameAt(kToneEdge),
                      count = FrameAt(kToneLength - 2 * kToneEdge);
            const auto strength = [&](double hz) {
                return Strength(sound, 0, middle, count, hz) +
                       Strength(sound, 1, middle, count, hz);
            };
            const double semitone = std::pow(2.0, 1.0 / 12);
            EXPECT_GT(strength(m.Pitch), 4 * strength(m.Pitch * semitone));
            EXPECT_GT(strength(m.Pitch), 4 * strength(m.Pitch / semitone));

            // Left and right in the proportion of equal-power panning at its position.
            const double l = Energy(sound, 0, middle, count), r = Energy(sound, 1, middle, count);
            EXPECT_NEAR(r / (l + r), std::pow(std::sin(m.Pan * kPi / 2), 2), 0.01);
        }
    }
}

TEST(SetSound, TheLineGlidesWithItsSlopeUnderThePoints) {
    const struct {
        const char* name;
        SoundLine line;
    } lines[] = {
        {"rising", {0.8, 10}}, {"falling", {-0.8, 90}}, {"steep, off the square", {5, -100}}};
    for (const auto& c : lines) {
        SCOPED_TRACE(c.name);
        const Samples sound = RenderSetSound({}, c.line);
        ASSERT_EQ(sound.size(), std::size_t(2 * kLength));
        // At a fifth and at four fifths of the way across, where no point sounds.
        const int count = FrameAt(0.05);
        double heard[2], meant[2];
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? 20 : 80;
            const int from = FrameAt(kSoundLead + x / kSquareSide * kSoundSweep) - count / 2;
            heard[i] = StrongestPitch(sound, from, count);
            meant[i] = LinePitchAt(c.line, x);
            EXPECT_NEAR(heard[i] / meant[i], 1.0, 0.06) << "at x " << x;
        }
        EXPECT_EQ(heard[1] > heard[0], c.line.Slope > 0);
    }
    // Off the square the line holds the bottom or the top of the range.
    EXPECT_EQ(LinePitchAt({5, -100}, 20), kLowestPitch);
    EXPECT_EQ(LinePitchAt({5, -100}, 80), kLowestPitch * 8);
    // Under the points it is quieter than they are.
    const PointList one = {{50, 50}};
    const Samples both = RenderSetSound(one, SoundLine{0, 50});
    const Samples line = RenderSetSound({}, SoundLine{0, 50});
    const int at = FrameAt(MapPoint(one[0]).Onset + kToneLength / 2);
    EXPECT_GT(Energy(both, 0, at, FrameAt(0.02)), 2 * Energy(line, 0, at, FrameAt(0.02)));
}

TEST(SetSound, NothingClipsNothingSoundsAfterTheEndAndTheBytesAreTheSameEveryTime) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> unit(0, kSquareSide);
    PointList thousand;
    for (int i = 0; i < MaxPoints; ++i) thousand.push_back({unit(random), unit(random)});
    PointList piled(MaxPoints, Point{50, 50});  // a file may hold the same point a thousand times
    const PointList extremes = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}};
    for (const PointList* points :
         std::initializer_list<const PointList*>{&thousand, &piled, &extremes}) {
        const Samples sound = RenderSetSound(*points, SoundLine{1e300, -1e300});
        ASSERT_EQ(sound.size(), std::size_t(2 * kLength));
        int loudest = 0;
        for (const std::int16_t s : sound) loudest = std::max(loudest, std::abs(int(s)));
        EXPECT_GT(loudest, 0);
        EXPECT_LE(loudest, int(0.9 * 32767) + 1);
        EXPECT_TRUE(SilentBetween(sound, kLength - FrameAt(kSoundLead) + 1, kLength));
        EXPECT_EQ(RenderSetSound(*points, SoundLine{1e300, -1e300}), sound);
    }
    EXPECT_TRUE(RenderSetSound({}, std::nullopt).empty());
}

TEST(SetSound, TheWaveFileIsSixteenBitStereoPcmAtTheSoundsRate) {
    const Samples sound = {1, -1, 32767, -32768};
    const std::vector<std::uint8_t> file = WaveFileBytes(sound);
    ASSERT_EQ(file.size(), 44u + 8u);
    const auto text = [&](int at) { return std::string(file.begin() + at, file.begin() + at + 4); };
    const auto number = [&](int at, int size) {
        std::uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i) v = v << 8 | file[std::size_t(at + i)];
        return v;
    };
    EXPECT_EQ(text(0), "RIFF");
    EXPECT_EQ(number(4, 4), file.size() - 8);
    EXPECT_EQ(text(8), "WAVE");
    EXPECT_EQ(text(12), "fmt ");
    EXPECT_EQ(number(16, 4), 16u);
    EXPECT_EQ(number(20, 2), 1u);  // PCM
    EXPECT_EQ(number(22, 2), 2u);  // stereo
    EXPECT_EQ(number(24, 4), std::uint32_t(kSoundRate));
    EXPECT_EQ(number(28, 4), std::uint32_t(kSoundRate * 4));
    EXPECT_EQ(number(32, 2), 4u);
    EXPECT_EQ(number(34, 2), 16u);
    EXPECT_EQ(text(36), "data");
    EXPECT_EQ(number(40, 4), 8u);
    const std::vector<std::uint8_t> samples(file.begin() + 44, file.end());
    EXPECT_EQ(samples, (std::vector<std::uint8_t>{1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
}

// The samples are made with exact operations alone, so every system makes the same bytes:
// the Windows build (under Wine) and the browser's (under node) run this table too, against
// the digest that this build's samples give.
TEST(SetSound, EverySystemMakesTheSameBytes) {
    const auto digest = [](const Samples& sound) {
        std::uint64_t hash = 14695981039346656037u;  // FNV-1a over the samples' bytes
        for (const std::int16_t s : sound) {
            for (const std::uint8_t byte : {std::uint8_t(s), std::uint8_t(std::uint16_t(s) >> 8)}) {
                hash = (hash ^ byte) * 1099511628211u;
            }
        }
        return hash;
    };
    const PointList points = {{10, 15}, {20, 22}, {25, 35}, {35, 30}, {40, 48}, {50, 45},
                              {55, 62}, {65, 58}, {70, 75}, {80, 70}, {85, 88}, {92, 85}};
    EXPECT_EQ(digest(RenderSetSound(points, SoundLine{0.8123, 6.25})), 3036069181567480552u);
}
