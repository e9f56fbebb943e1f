#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/point.h"

// The set as sound, for a pupil who hears rather than sees it: the points play from left
// to right, time and stereo position following x and pitch following y; the regression
// line, when there is one, glides under them in another timbre. The samples are computed
// with additions, multiplications and divisions alone (no library sine or power, whose last
// bits differ between C libraries), so that every system makes the same bytes.

inline constexpr int kSoundRate = 44100;  // samples a second, per channel
// Silence before the first possible onset and after the last tone ends.
inline constexpr double kSoundLead = 0.25;
// The time the square's width takes, x = 0 to x = kSquareSide.
inline constexpr double kSoundSweep = 3.0;
// One point's tone, with soft edges of kToneEdge at either end.
inline constexpr double kToneLength = 0.12;
inline constexpr double kToneEdge = 0.01;
// Pitch: y = 0 to y = kSquareSide spans three octaves upwards from kLowestPitch.
inline constexpr double kLowestPitch = 220.0;
inline constexpr int kSemitones = 36;

// The line y = Slope * x + Intercept, as the sound follows it across the square.
struct SoundLine {
    double Slope = 0;
    double Intercept = 0;
};

// Where the mapping puts one point: its onset in seconds, its pitch in hertz (the nearest
// of 37 even semitone steps) and its position from 0 (left) to 1 (right). Values off the
// square sound at the nearest end of the range.
struct ToneMapping {
    double Onset = 0;
    double Pitch = 0;
    double Pan = 0;
};
ToneMapping MapPoint(Point p);
// The line's pitch at x (a continuous glide over the same range as the points').
double LinePitchAt(const SoundLine& line, double x);

// The whole sound, stereo, interleaved (left, right), 16-bit: empty when there is nothing to
// play (no points and no line). Its length is the same for every set that plays:
// kSoundLead + kSoundSweep + kToneLength + kSoundLead. No sample clips: a sum of many tones
// is scaled down as a whole.
std::vector<std::int16_t> RenderSetSound(std::span<const Point> points,
                                         const std::optional<SoundLine>& line);

// The samples as a WAV file's bytes: RIFF, PCM, 16-bit, stereo, kSoundRate.
std::vector<std::uint8_t> WaveFileBytes(std::span<const std::int16_t> stereo);
