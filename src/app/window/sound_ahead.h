#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "app/window/sound_output.h"
#include "core/point.h"
#include "core/set_sound.h"

// The set's sound, made before the key asks for it: once the set has changed and the window
// is quiet, what a play would sound is made aside (on another thread, or on a page's one
// thread while it is idle), so that the key only hands it over. A key that comes first waits for
// the making already under way for that very set, or has it made at once. Only the newest set asked
// for is made: sets that came and went while one was being made are skipped.
class SoundAhead {
  public:
    // Runs a job away from the key (Host::RunAside), or returns false where it cannot; the
    // sound is then made at the key.
    using RunAside = std::function<bool(std::function<void()>)>;
    // Makes the sound of a set (RenderSetSound); tests hand in one that counts or waits.
    using Make = std::function<std::vector<std::int16_t>(std::span<const Point>,
                                                         const std::optional<SoundLine>&)>;

    explicit SoundAhead(RunAside runAside, Make make = RenderSetSound);
    ~SoundAhead();
    SoundAhead(const SoundAhead&) = delete;
    SoundAhead& operator=(const SoundAhead&) = delete;

    // The set as it now is: its sound is made aside, unless it is made or being made.
    void Prepare(std::span<const Point> points, const std::optional<SoundLine>& line);
    // The sound of this set, made ahead or now.
    SoundSamples SoundOf(std::span<const Point> points, const std::optional<SoundLine>& line);
    // Whether the sound of this set is made and waits for the key.
    bool Made(std::span<const Point> points, const std::optional<SoundLine>& line) const;

  private:
    struct State;
    RunAside runAside_;
    // Shared with a job under way, which may end after this object.
    std::shared_ptr<State> state_;
};
