#include <dlfcn.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "app/desktop/system_sound_output.h"
#include "core/set_sound.h"

// Linux plays through the sound server (PulseAudio, or PipeWire's server for PulseAudio's
// clients) with its small blocking client library. The library is opened at the first Play,
// not linked: a window that never plays loads nothing of it, and a machine without it has
// no sound device rather than no program. Qt Multimedia would do the same through the same
// library, with Qt Network and a media back end loaded on top: already without the back end,
// more than twice the time to load, measured side by side in a process that has Qt's GUI.

namespace {

// The library's calls, looked up once.
struct PulseCalls {
    decltype(&pa_simple_new) New = nullptr;
    decltype(&pa_simple_write) Write = nullptr;
    decltype(&pa_simple_drain) Drain = nullptr;
    decltype(&pa_simple_flush) Flush = nullptr;
    decltype(&pa_simple_free) Free = nullptr;
};

template <typename Call>
bool LookUp(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

// Null where the library is not installed. It stays loaded for the program's life.
const PulseCalls* Pulse() {
    static const std::optional<PulseCalls> calls = []() -> std::optional<PulseCalls> {
        void* library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        PulseCalls found;
        if (!LookUp(library, "pa_simple_new", found.New) ||
            !LookUp(library, "pa_simple_write", found.Write) ||
            !LookUp(library, "pa_simple_drain", found.Drain) ||
            !LookUp(library, "pa_simple_flush", found.Flush) ||
            !LookUp(library, "pa_simple_free", found.Free)) {
            return std::nullopt;
        }
        return found;
    }();
    return calls ? &*calls : nullptr;
}

// The server holds about this much ahead of what is heard, and the samples go to it in
// pieces this long: a Stop waits at most for one piece and the end of a sound is known
// within the buffer's length.
constexpr double kServerBufferSeconds = 0.1;
constexpr double kPieceSeconds = 0.02;

std::size_t Samples(double seconds) {
    return 2 * static_cast<std::size_t>(seconds * kSoundRate);
}

class PulseOutput final : public SoundOutput {
  public:
    ~PulseOutput() override { Stop(); }

    bool Play(SoundSamples stereo) override {
        Stop();
        const PulseCalls* pulse = Pulse();
        if (!pulse) return false;
        const pa_sample_spec format{PA_SAMPLE_S16LE, kSoundRate, 2};
        pa_buffer_attr buffer;
        buffer.maxlength = std::uint32_t(-1);
        buffer.tlength = std::uint32_t(Samples(kServerBufferSeconds) * sizeof(std::int16_t));
        buffer.prebuf = std::uint32_t(-1);
        buffer.minreq = std::uint32_t(-1);
        buffer.fragsize = std::uint32_t(-1);
        pa_simple* stream = pulse->New(nullptr, "Trelmo", PA_STREAM_PLAYBACK, nullptr, "The set",
                                       &format, nullptr, &buffer, nullptr);
        if (!stream) return false;
        // The first piece goes to the server before Play returns, so that the sound has
        // started when the key's handler ends; the rest follows from the writer's thread.
        const std::size_t first = std::min(Samples(kPieceSeconds), stereo->size());
        if (pulse->Write(stream, stereo->data(), first * sizeof(std::int16_t), nullptr) < 0) {
            pulse->Free(stream);
            return false;
        }
        stop_ = false;
        playing_ = true;
        writer_ = std::thread([this, pulse, stream, first, samples = std::move(stereo)] {
            Write(*pulse, stream, *samples, first);
            pulse->Free(stream);
            playing_ = false;
        });
        return true;
    }

    void Stop() override {
        if (!writer_.joinable()) return;
        stop_ = true;
        writer_.join();
    }

    bool Playing() const override { return playing_; }

  private:
    // On the writer's thread, the one user of the stream once it runs: writes the samples
    // from `from` on, piece by piece as the server takes them, then waits for them to be
    // heard, unless a Stop comes first.
    void Write(const PulseCalls& pulse, pa_simple* stream, const std::vector<std::int16_t>& samples,
               std::size_t from) const {
        const std::size_t piece = Samples(kPieceSeconds);
        for (std::size_t at = from; at < samples.size(); at += piece) {
            if (stop_) return void(pulse.Flush(stream, nullptr));
            const std::size_t count = std::min(piece, samples.size() - at);
            if (pulse.Write(stream, samples.data() + at, count * sizeof(std::int16_t), nullptr) <
                0) {
                return;
            }
        }
        if (!stop_) pulse.Drain(stream, nullptr);
    }

    std::thread writer_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> playing_ = false;
};

}  // namespace

std::unique_ptr<SoundOutput> SystemSoundOutput() {
    return std::make_unique<PulseOutput>();
}
