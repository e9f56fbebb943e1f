#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The set's samples, shared: made once, they are played, and played again, without a copy.
using SoundSamples = std::shared_ptr<const std::vector<std::int16_t>>;

// Where the set's sound is heard: the system's own way of playing a buffer of samples,
// stereo, interleaved (left, right), 16-bit, at kSoundRate (core/set_sound.h). The samples
// are made before; an output only plays them. Each system's host makes its own
// (Host::MakeSoundOutput); nothing of it is loaded before the first Play, so that the
// window starts as fast without sound as before.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Plays the samples from their start, in place of whatever this output was playing, and
    // returns at once. False when this machine has no device to play them on (no sound
    // server, no driver): nothing plays then.
    virtual bool Play(SoundSamples stereo) = 0;
    // Ends what plays, at once; nothing when nothing plays.
    virtual void Stop() = 0;
    // Whether samples handed to Play are still being played (not yet to their end, not
    // stopped).
    virtual bool Playing() const = 0;
};
