/*
 * Makes one key start and stop the set's sound, over an output created on demand and a store of
 * sound made ahead. LineDrawn keeps the latest line, and each later call adds it only when told
 * that it is shown. Prepare and PlayOrStop must describe a set alike, since sound made ahead is
 * found by its points and line together.
 */
#include "app/window/set_player.h"

#include <utility>

#include "core/regression.h"
#include "program/translation.h"

namespace {

QString PlayingText(std::size_t count, bool withLine) {
    const auto n = static_cast<int>(count);
    if (withLine) {
        return n == 1 ? Trelmo::tr("Playing 1 point and the line")
                      : Trelmo::tr("Playing %1 points and the line").arg(n);
    }
    return n == 1 ? Trelmo::tr("Playing 1 point") : Trelmo::tr("Playing %1 points").arg(n);
}

}  // namespace

SetPlayer::SetPlayer(MakeOutput makeOutput, SoundAhead::RunAside runAside)
    : makeOutput_(std::move(makeOutput)), ahead_(std::move(runAside)) {}

SetPlayer::~SetPlayer() = default;

void SetPlayer::LineDrawn(std::span<const Point> points) {
    const Regression line = CalcRegression(points);
    line_ = SoundLine{static_cast<double>(line.Slope), static_cast<double>(line.Intercept)};
}

void SetPlayer::Prepare(std::span<const Point> points, bool lineShown) {
    if (!points.empty()) ahead_.Prepare(points, LineFor(lineShown));
}

bool SetPlayer::Prepared(std::span<const Point> points, bool lineShown) const {
    return ahead_.Made(points, LineFor(lineShown));
}

QString SetPlayer::PlayOrStop(std::span<const Point> points, bool lineShown) {
    if (Playing()) return Stop();
    if (points.empty()) return Trelmo::tr("No points to play");
    // Shown but never drawn counts as no line, so the words match the sound: 3 points give
    // "Playing 3 points".
    const bool withLine = lineShown && line_;
    // Can block while this very set is still being made aside.
    SoundSamples sound = ahead_.SoundOf(points, LineFor(withLine));
    // The output is made here, at the first play, so that a window that never plays loads
    // nothing of the system's sound.
    if (!output_) output_ = makeOutput_();
    if (!output_ || !output_->Play(std::move(sound))) return Trelmo::tr("No sound device");
    return PlayingText(points.size(), withLine);
}

QString SetPlayer::Stop() {
    // Playing() is true only with an output, so output_ needs no test below.
    if (!Playing()) return {};
    output_->Stop();
    return Trelmo::tr("Stopped");
}
