#include <emscripten.h>

#include "app/web/page_sound_output.h"
#include "core/set_sound.h"

// A page plays through the browser's Web Audio: the samples become one buffer of the page's
// one audio context, played by a buffer source. Browsers let a context sound only after the
// user's own act on the page; it is made, or resumed, within the handling of the key. The
// page keeps what plays in window.trelmoSound, where its tests look.

namespace {

// 1 when the buffer plays; 0 when the page has no audio context to play it with.
EM_JS(int, PlayOnPage, (const std::int16_t* samples, int frames, int rate), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var sound = window.trelmoSound || (window.trelmoSound = {playing : false});
    try {
        if (!sound.context) sound.context = new Context();
    } catch (error) {
        return 0;
    }
    var context = sound.context;
    var buffer = context.createBuffer(2, frames, rate);
    var left = buffer.getChannelData(0);
    var right = buffer.getChannelData(1);
    var at = samples >> 1;
    for (var i = 0; i < frames; ++i) {
        left[i] = HEAP16[at + 2 * i] / 32768;
        right[i] = HEAP16[at + 2 * i + 1] / 32768;
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.onended = function() {
        if (sound.source == source) sound.playing = false;
    };
    if (context.state != "running") context.resume();
    source.start();
    sound.source = source;
    sound.buffer = buffer;
    sound.playing = true;
    return 1;
});

EM_JS(void, StopOnPage, (), {
    var sound = window.trelmoSound;
    if (!sound || !sound.source) return;
    sound.playing = false;
    try {
        sound.source.stop();
    } catch (error) {
    }
    sound.source = null;
});

EM_JS(int, PlayingOnPage, (), {
    var sound = window.trelmoSound;
    return sound && sound.playing ? 1 : 0;
});

class WebAudioOutput final : public SoundOutput {
  public:
    ~WebAudioOutput() override { Stop(); }

    bool Play(SoundSamples stereo) override {
        // The page copies the samples into its own buffer before this returns.
        return PlayOnPage(stereo->data(), int(stereo->size() / 2), kSoundRate) != 0;
    }
    void Stop() override { StopOnPage(); }
    bool Playing() const override { return PlayingOnPage() != 0; }
};

}  // namespace

std::unique_ptr<SoundOutput> PageSoundOutput() {
    return std::make_unique<WebAudioOutput>();
}
