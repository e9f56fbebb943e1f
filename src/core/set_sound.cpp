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
// The line's pitch and position are exact at every kLineStep-th frame and straight between:
// over 1.5 ms a glide bends by far less than anyone hears.
constexpr int kLineStep = 64;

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

// e^t by its series, for the small t it is used with.
double ExpSeries(double t, int terms) {
    double term = 1, sum = 1;
    for (int k = 1; k <= terms; ++k) {
        term *= t / k;
        sum += term;
    }
    return sum;
}

// 2 to the power v, 0 <= v <= 3 (three octaves): a table of 2^(k/64), and the series on what
// is left, which is less than 1/64 and so needs few terms.
double Exp2(double v) {
    static const std::array<double, 64> steps = [] {
        std::array<double, 64> t{};
        for (int k = 0; k < 64; ++k) t[std::size_t(k)] = ExpSeries(k / 64.0 * kLn2, 20);
        return t;
    }();
    const int whole = std::clamp(int(v), 0, 3);
    const double fraction = v - whole;
    const int step = std::min(int(fraction * 64), 63);
    const double rest = fraction - step / 64.0;
    return double(1 << whole) * steps[std::size_t(step)] * ExpSeries(rest * kLn2, 6);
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

// Samples are summed in single precision: 24 bits, far more than the 16 that are kept, at
// half the memory and twice the speed of double.
using Wave = std::vector<float>;

// One point's tone at each of the 37 pitches, soft-edged: the same for every set, so made
// once for the program's life. The sine turns by a fixed step each frame: one rotation
// (four multiplications) a frame, exact enough over a tone's 5292 frames.
const std::array<Wave, kSemitones + 1>& ToneWaves() {
    static const std::array<Wave, kSemitones + 1> waves = [] {
        const int frames = Frames(kToneLength);
        const int edge = Frames(kToneEdge);
        std::vector<double> envelope(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            envelope[std::size_t(i)] = kToneLevel * Edge(i, edge) * Edge(frames - 1 - i, edge);
        }
        std::array<Wave, kSemitones + 1> made;
        for (int semitone = 0; semitone <= kSemitones; ++semitone) {
            const double turn = PitchOfSemitone(semitone) / kSoundRate;
            const double stepCos = Sin2Pi(turn + 0.25), stepSin = Sin2Pi(turn);
            double c = 1, s = 0;
            Wave& wave = made[std::size_t(semitone)];
            wave.resize(std::size_t(frames));
            for (int i = 0; i < frames; ++i) {
                // sin(a), and an octave above it at a fifth of its loudness: sin(2a) = 2 sin(a)
                // cos(a).
                wave[std::size_t(i)] = float(envelope[std::size_t(i)] * (s + 0.2 * 2 * s * c));
                const double nextC = c * stepCos - s * stepSin;
                s = s * stepCos + c * stepSin;
                c = nextC;
            }
        }
        return made;
    }();
    return waves;
}

// The points' tones. Points that share an x start together and sit at the same position, so
// each x's tones are summed once as one sound (a count for each pitch) and placed once: the
// work grows with the x values and pitches heard, not with how many points share them.
void AddTones(std::span<const Point> points, Wave& left, Wave& right) {
    constexpr int kColumns = kSquareSide + 1;
    std::vector<std::array<int, kSemitones + 1>> counts(kColumns);
    for (const Point& p : points) {
        const auto x = std::clamp<std::int64_t>(p.X, 0, kSquareSide);
        ++counts[std::size_t(x)][std::size_t(SemitoneOf(p.Y))];
    }
    const auto& waves = ToneWaves();
    const std::size_t frames = waves[0].size();
    Wave column(frames);
    for (int x = 0; x < kColumns; ++x) {
        const auto& count = counts[std::size_t(x)];
        bool any = false;
        std::fill(column.begin(), column.end(), 0.0f);
        for (int semitone = 0; semitone <= kSemitones; ++semitone) {
            if (count[std::size_t(semitone)] == 0) continue;
            const auto n = float(count[std::size_t(semitone)]);
            any = true;
            const Wave& wave = waves[std::size_t(semitone)];
            for (std::size_t i = 0; i < frames; ++i) column[i] += n * wave[i];
        }
        if (!any) continue;
        const ToneMapping m = MapPoint({x, 0});
        const auto [leftGain, rightGain] = Gains(m.Pan);
        const auto gainLeft = float(leftGain), gainRight = float(rightGain);
        const auto onset = std::size_t(Frames(m.Onset));
        for (std::size_t i = 0; i < frames; ++i) {
            left[onset + i] += gainLeft * column[i];
            right[onset + i] += gainRight * column[i];
        }
    }
}

// The line: a triangle wave gliding across the square's width, following the line's y.
void AddLine(const SoundLine& line, Wave& left, Wave& right) {
    const int start = Frames(kSoundLead);
    const int frames = Frames(kSoundSweep);
    const int edge = Frames(kLineEdge);
    double phase = 0;
    for (int block = 0; block < frames; block += kLineStep) {
        const int end = std::min(block + kLineStep, frames);
        const auto at = [&](int i) { return double(kSquareSide) * i / frames; };
        const double pitchFrom = LinePitchAt(line, at(block)) / kSoundRate;
        const double pitchTo = LinePitchAt(line, at(end)) / kSoundRate;
        const auto [leftFrom, rightFrom] = Gains(at(block) / kSquareSide);
        const auto [leftTo, rightTo] = Gains(at(end) / kSquareSide);
        const double span = end - block;
        for (int i = block; i < end; ++i) {
            const double w = (i - block) / span;
            // A step is far less than a turn: the phase wraps by one subtraction.
            phase += pitchFrom + (pitchTo - pitchFrom) * w;
            if (phase >= 1) phase -= 1;
            const double triangle = 4 * std::fabs(phase - 0.5) - 1;
            const double v = kLineLevel * Edge(i, edge) * Edge(frames - 1 - i, edge) * triangle;
            left[std::size_t(start + i)] += float((leftFrom + (leftTo - leftFrom) * w) * v);
            right[std::size_t(start + i)] += float((rightFrom + (rightTo - rightFrom) * w) * v);
        }
    }
}

// To the nearest whole, halves away from zero, as lround has it, without a library call
// for each of the samples.
std::int16_t Rounded(double v) {
    return std::int16_t(v >= 0 ? int(v + 0.5) : -int(0.5 - v));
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
    Wave left(std::size_t(length), 0.0f), right(std::size_t(length), 0.0f);
    AddTones(points, left, right);
    if (line) AddLine(*line, left, right);

    float peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        peak = std::max(peak, std::max(std::fabs(left[i]), std::fabs(right[i])));
    }
    const double scale = (peak > kPeak ? kPeak / peak : 1.0) * 32767;
    std::vector<std::int16_t> stereo(2 * left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        stereo[2 * i] = Rounded(double(left[i]) * scale);
        stereo[2 * i + 1] = Rounded(double(right[i]) * scale);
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
