#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "app/window/sound_ahead.h"
#include "app/window/sound_output.h"
#include "core/point.h"
#include "core/set_sound.h"

// The key that plays the set (P) and stops it (P again, or Escape): the sound is made from
// the points, and from the line while Calc's picture shows one, and handed to the system's
// output, made at the first play. The sound is made ahead where the system can (see
// SoundAhead), so that the key only hands it over. Playing reads the set and never changes
// it. Each act returns what a screen reader is to say of it.
class SetPlayer {
  public:
    using MakeOutput = std::function<std::unique_ptr<SoundOutput>()>;

    // The window's host makes the output, at the first play, and runs the making of sounds
    // ahead (Host::RunAside); tests hand in their own.
    explicit SetPlayer(MakeOutput makeOutput, SoundAhead::RunAside runAside = {});
    ~SetPlayer();

    // Calc has just drawn its line for these points: the line a later play sounds while the
    // picture still shows it.
    void LineDrawn(std::span<const Point> points);

    // The set has changed and the window is quiet: its sound is made ahead for the key.
    void Prepare(std::span<const Point> points, bool lineShown);
    // Whether the sound of this set is made and waits for the key.
    bool Prepared(std::span<const Point> points, bool lineShown) const;

    // P: stops what plays ("Stopped"), else plays the points from left to right, with the
    // line drawn last when lineShown: "Playing 12 points and the line". An empty set plays
    // nothing ("No points to play"); a machine without sound says "No sound device".
    QString PlayOrStop(std::span<const Point> points, bool lineShown);
    // Escape: stops what plays ("Stopped"); nothing to say when nothing plays.
    QString Stop();

    bool Playing() const { return output_ && output_->Playing(); }

  private:
    MakeOutput makeOutput_;
    std::unique_ptr<SoundOutput> output_;
    std::optional<SoundLine> line_;
    SoundAhead ahead_;

    std::optional<SoundLine> LineFor(bool lineShown) const {
        return lineShown ? line_ : std::nullopt;
    }
};
