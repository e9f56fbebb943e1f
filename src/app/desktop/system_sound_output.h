#pragma once

#include <memory>

#include "app/window/sound_output.h"

// The desktop's own output: the sound server's client library, opened at the first play
// (Linux), or the system's wave output (Windows).
std::unique_ptr<SoundOutput> SystemSoundOutput();
