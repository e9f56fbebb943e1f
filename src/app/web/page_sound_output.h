#pragma once

#include <memory>

#include "app/window/sound_output.h"

// The page's output: the browser's Web Audio, started within the key's own event.
std::unique_ptr<SoundOutput> PageSoundOutput();
