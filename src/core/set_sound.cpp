#include "core/set_sound.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
// The tones' loudness before the whole is scaled, and the line's, quieter, under them.
constexpr double kToneLevel = 0.3;
constexpr double kLineLevel = 0.12;
constexpr double kLineEdge = 0.02;
// The loudest a sample may be, as a share of full scale.
constexpr double kPeak = 0.9;

int Frames(double seconds) {
    return int(std::lround(seconds * kSoundRate));
}

// sin(2 pi phase), to within 1e-7, by its series on a quarter turn.
double Sin2Pi(double phase) {
    double p = phase - std::floor(phase);
    if (p >= 0.5) p -= 1;
    double x = 2 * kPi * p;  // [-pi, pi)
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
}

// 2 to the power v, v >= 0, by the series of e^(f ln 2) on the fraction.
double Exp2(double v) {
    const double whole = std::floor(v);
    const double t = (v - whole) * kLn2;
    double term = 1, sum = 1;
    for (int k = 1; k <= 16; ++k) {
        term *= t / k;
        sum += term;
    }
    return std::ldexp(sum, int(whole));
}

double Clamped(double v) {
    return std::clamp(v, 0.0, double(kSquareSide));
}

double PitchOfSemitone(double semitone) {
    return kLowestPitch * Exp2(semitone / 12);
}

// The gains of the left and the right channel at a position from 0 to 1, of equal power.
std::array<double, 2> Gains(double pan) {
    return {Sin2Pi((1 - pan) / 4), Sin2Pi(pan / 4)};
}

// A soft edge: 0 to 1 over `edge` frames, as a squared quarter sine.
double Edge(int frame, int edge) {
    if (frame >= edge) return 1;
    const double s = Sin2Pi(double(frame) / (4.0 * edge));
    return s * s;
}

// The even step, 0 to kSemitones, nearest to y on the square.
int SemitoneOf(std::int32_t y) {
    const auto onSquare = std::clamp<std::int64_t>(y, 0, kSquareSide);
    return int((onSquare * kSemitones + kSquareSide / 2) / kSquareSide);
}

}  // namespace

ToneMapping MapPoint(Point p) {
    const double x = Clamped(p.X);
    return {kSoundLead + x / kSquareSide * kSoundSweep, PitchOfSemitone(SemitoneOf(p.Y)),
            x / kSquareSide};
}

double LinePitchAt(const SoundLine& line, double x) {
    const double y = line.Slope * x + line.Intercept;
    // A line far off the square (or no number at all) sounds at the nearest end.
    const double onSquare = std::isnan(y) ? 0.0 : Clamped(y);
    return PitchOfSemitone(onSquare * kSemitones / kSquareSide);
}

std::vector<std::int16_t> RenderSetSound(std::span<const Point> points,
                                         const std::optional<SoundLine>& line) {
    if (points.empty() && !line) return {};
    const int length = Frames(kSoundLead + kSoundSweep + kToneLength + kSoundLead);
    std::vector<double> left(std::size_t(length), 0.0), right(std::size_t(length), 0.0);

    // Every tone of one pitch is the same wave: made once for each of the 37 pitches heard.
    const int toneFrames = Frames(kToneLength);
    const int toneEdge = Frames(kToneEdge);
    std::array<std::vector<double>, kSemitones + 1> tones;
    for (const Point& p : points) {
        const ToneMapping m = MapPoint(p);
        std::vector<double>& tone = tones[std::size_t(SemitoneOf(p.Y))];
        if (tone.empty()) {
            tone.resize(std::size_t(toneFrames));
            for (int i = 0; i < toneFrames; ++i) {
                const double phase = m.Pitch * i / kSoundRate;
                const double envelope = Edge(i, toneEdge) * Edge(toneFrames - 1 - i, toneEdge);
                tone[std::size_t(i)] =
                    kToneLevel * envelope * (Sin2Pi(phase) + 0.2 * Sin2Pi(2 * phase));
            }
        }
        const auto [gainLeft, gainRight] = Gains(m.Pan);
        const int onset = Frames(m.Onset);
        for (int i = 0; i < toneFrames; ++i) {
            left[std::size_t(onset + i)] += gainLeft * tone[std::size_t(i)];
            right[std::size_t(onset + i)] += gainRight * tone[std::size_t(i)];
        }
    }

    // The line: a triangle wave gliding across the square's width, following the line's y.
    if (line) {
        const int start = Frames(kSoundLead);
        const int frames = Frames(kSoundSweep);
        const int edge = Frames(kLineEdge);
        double phase = 0;
        for (int i = 0; i < frames; ++i) {
            const double x = double(kSquareSide) * i / frames;
            phase += LinePitchAt(*line, x) / kSoundRate;
            phase -= std::floor(phase);
            const double triangle = 4 * std::fabs(phase - 0.5) - 1;
            const double v = kLineLevel * Edge(i, edge) * Edge(frames - 1 - i, edge) * triangle;
            const auto [gainLeft, gainRight] = Gains(x / kSquareSide);
            left[std::size_t(start + i)] += gainLeft * v;
            right[std::size_t(start + i)] += gainRight * v;
        }
    }

    double peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    }
    const double scale = (peak > kPeak ? kPeak / peak : 1.0) * 32767;
    std::vector<std::int16_t> stereo(2 * left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        stereo[2 * i] = std::int16_t(std::lround(left[i] * scale));
        stereo[2 * i + 1] = std::int16_t(std::lround(right[i] * scale));
    }
    return stereo;
}

std::vector<std::uint8_t> WaveFileBytes(std::span<const std::int16_t> stereo) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + 2 * stereo.size());
    const auto put = [&](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    };
    const auto tag = [&](const char(&name)[5]) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(name[i]));
    };
    const auto data = std::uint32_t(2 * stereo.size());
    tag("RIFF");
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);                  // the format chunk's size
    put(1, 2);                   // PCM
    put(2, 2);                   // channels
    put(kSoundRate, 4);          // frames a second
    put(kSoundRate * 2 * 2, 4);  // bytes a second
    put(2 * 2, 2);               // bytes a frame
    put(16, 2);                  // bits a sample
    tag("data");
    put(data, 4);
    for (const std::int16_t s : stereo) put(std::uint16_t(s), 2);
    return bytes;
}
