#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/system_sound_output.h"
#include "core/set_sound.h"

// Linux plays through the sound server (PulseAudio, or PipeWire's server for PulseAudio's
// clients) with its client library. The library is opened at the first Play, not linked: a
// window that never plays loads nothing of it, and a machine without it has no sound device
// rather than no program. Qt Multimedia would do the same through the same library, with Qt
// Network and a media back end loaded on top: already without the back end, more than twice
// the time to load, measured side by side in a process that has Qt's GUI.
//
// The first Play connects and makes a stream, which waits corked between plays: a corked
// stream keeps no device awake, and a play only writes the start of its sound into it and
// uncorks it, messages that go to the server without waiting for its answer. The rest is
// written from the library's own thread as the server asks for it.

namespace {

// The library's calls, looked up once.
struct PulseCalls {
    decltype(&pa_threaded_mainloop_new) MainloopNew = nullptr;
    decltype(&pa_threaded_mainloop_start) MainloopStart = nullptr;
    decltype(&pa_threaded_mainloop_stop) MainloopStop = nullptr;
    decltype(&pa_threaded_mainloop_free) MainloopFree = nullptr;
    decltype(&pa_threaded_mainloop_lock) Lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) Unlock = nullptr;
    decltype(&pa_threaded_mainloop_wait) Wait = nullptr;
    decltype(&pa_threaded_mainloop_signal) Signal = nullptr;
    decltype(&pa_threaded_mainloop_get_api) Api = nullptr;
    decltype(&pa_context_new) ContextNew = nullptr;
    decltype(&pa_context_set_state_callback) ContextOnState = nullptr;
    decltype(&pa_context_connect) Connect = nullptr;
    decltype(&pa_context_get_state) ContextState = nullptr;
    decltype(&pa_context_disconnect) Disconnect = nullptr;
    decltype(&pa_context_unref) ContextUnref = nullptr;
    decltype(&pa_stream_new) StreamNew = nullptr;
    decltype(&pa_stream_set_state_callback) StreamOnState = nullptr;
    decltype(&pa_stream_set_write_callback) StreamOnWrite = nullptr;
    decltype(&pa_stream_connect_playback) ConnectPlayback = nullptr;
    decltype(&pa_stream_get_state) StreamState = nullptr;
    decltype(&pa_stream_writable_size) WritableSize = nullptr;
    decltype(&pa_stream_write) Write = nullptr;
    decltype(&pa_stream_cork) Cork = nullptr;
    decltype(&pa_stream_flush) Flush = nullptr;
    decltype(&pa_stream_drain) Drain = nullptr;
    decltype(&pa_stream_disconnect) StreamDisconnect = nullptr;
    decltype(&pa_stream_unref) StreamUnref = nullptr;
    decltype(&pa_operation_unref) OperationUnref = nullptr;
    decltype(&pa_context_rttime_new) Timer = nullptr;
    decltype(&pa_rtclock_now) Now = nullptr;
};

template <typename Call>
bool LookUp(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

// Null where the library is not installed. It stays loaded for the program's life.
const PulseCalls* Pulse() {
    static const std::optional<PulseCalls> calls = []() -> std::optional<PulseCalls> {
        void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        PulseCalls f;
        const bool found = LookUp(library, "pa_threaded_mainloop_new", f.MainloopNew) &&
                           LookUp(library, "pa_threaded_mainloop_start", f.MainloopStart) &&
                           LookUp(library, "pa_threaded_mainloop_stop", f.MainloopStop) &&
                           LookUp(library, "pa_threaded_mainloop_free", f.MainloopFree) &&
                           LookUp(library, "pa_threaded_mainloop_lock", f.Lock) &&
                           LookUp(library, "pa_threaded_mainloop_unlock", f.Unlock) &&
                           LookUp(library, "pa_threaded_mainloop_wait", f.Wait) &&
                           LookUp(library, "pa_threaded_mainloop_signal", f.Signal) &&
                           LookUp(library, "pa_threaded_mainloop_get_api", f.Api) &&
                           LookUp(library, "pa_context_new", f.ContextNew) &&
                           LookUp(library, "pa_context_set_state_callback", f.ContextOnState) &&
                           LookUp(library, "pa_context_connect", f.Connect) &&
                           LookUp(library, "pa_context_get_state", f.ContextState) &&
                           LookUp(library, "pa_context_disconnect", f.Disconnect) &&
                           LookUp(library, "pa_context_unref", f.ContextUnref) &&
                           LookUp(library, "pa_stream_new", f.StreamNew) &&
                           LookUp(library, "pa_stream_set_state_callback", f.StreamOnState) &&
                           LookUp(library, "pa_stream_set_write_callback", f.StreamOnWrite) &&
                           LookUp(library, "pa_stream_connect_playback", f.ConnectPlayback) &&
                           LookUp(library, "pa_stream_get_state", f.StreamState) &&
                           LookUp(library, "pa_stream_writable_size", f.WritableSize) &&
                           LookUp(library, "pa_stream_write", f.Write) &&
                           LookUp(library, "pa_stream_cork", f.Cork) &&
                           LookUp(library, "pa_stream_flush", f.Flush) &&
                           LookUp(library, "pa_stream_drain", f.Drain) &&
                           LookUp(library, "pa_stream_disconnect", f.StreamDisconnect) &&
                           LookUp(library, "pa_stream_unref", f.StreamUnref) &&
                           LookUp(library, "pa_operation_unref", f.OperationUnref) &&
                           LookUp(library, "pa_context_rttime_new", f.Timer) &&
                           LookUp(library, "pa_rtclock_now", f.Now);
        if (!found) return std::nullopt;
        return f;
    }();
    return calls ? &*calls : nullptr;
}

// The server holds about this much ahead of what is heard: a play starts with this much of
// its sound, and its end is known within this time.
constexpr double kServerBufferSeconds = 0.1;
// How long the first play waits for the server to take the connection and the stream: a
// server that has hung is no device, rather than a key that holds the window for the
// library's own half minute.
constexpr pa_usec_t kConnectMicroseconds = 2'000'000;

std::size_t BufferBytes() {
    return 2 * sizeof(std::int16_t) * static_cast<std::size_t>(kServerBufferSeconds * kSoundRate);
}

class PulseOutput final : public SoundOutput {
  public:
    ~PulseOutput() override { Close(); }

    bool Play(SoundSamples stereo) override {
        if (!Open()) return false;
        const PulseCalls& pa = *pulse_;
        pa.Lock(loop_);
        ++play_;
        samples_ = std::move(stereo);
        at_ = 0;
        drainAsked_ = false;
        // Whatever the stream still held of an earlier play goes; the first piece goes in
        // before the stream runs, so that it starts with the sound.
        Done(pa.Flush(stream_, nullptr, nullptr));
        WriteUpTo(std::max(BufferBytes(), pa.WritableSize(stream_)));
        Done(pa.Cork(stream_, 0, nullptr, nullptr));
        playing_ = true;
        pa.Unlock(loop_);
        return true;
    }

    void Stop() override {
        if (!stream_) return;
        const PulseCalls& pa = *pulse_;
        pa.Lock(loop_);
        if (playing_) {
            ++play_;
            playing_ = false;
            samples_.reset();
            Done(pa.Cork(stream_, 1, nullptr, nullptr));
            Done(pa.Flush(stream_, nullptr, nullptr));
        }
        pa.Unlock(loop_);
    }

    bool Playing() const override { return playing_; }

  private:
    // Connects and makes the corked stream, or finds them still working; false when there is
    // no library, no server or no stream to be had.
    bool Open() {
        if (stream_) {
            pulse_->Lock(loop_);
            const bool working = pulse_->ContextState(context_) == PA_CONTEXT_READY &&
                                 pulse_->StreamState(stream_) == PA_STREAM_READY;
            pulse_->Unlock(loop_);
            if (working) return true;
            Close();  // the server has gone since: connect anew
        }
        pulse_ = Pulse();
        if (!pulse_) return false;
        const PulseCalls& pa = *pulse_;
        loop_ = pa.MainloopNew();
        if (!loop_) return false;
        context_ = pa.ContextNew(pa.Api(loop_), "Trelmo");
        if (!context_ || pa.MainloopStart(loop_) < 0) return Fail();
        pa.Lock(loop_);
        pa.ContextOnState(context_, &PulseOutput::Wake, this);
        timedOut_ = false;
        pa_time_event* deadline =
            pa.Timer(context_, pa.Now() + kConnectMicroseconds, &PulseOutput::TimedOut, this);
        bool ready = deadline && pa.Connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0 &&
                     WaitFor([&] {
                         const pa_context_state_t state = pa.ContextState(context_);
                         return state == PA_CONTEXT_READY   ? Ready::Yes
                                : PA_CONTEXT_IS_GOOD(state) ? Ready::NotYet
                                                            : Ready::Never;
                     });
        if (ready) ready = MakeStream();
        if (deadline) pa.Api(loop_)->time_free(deadline);
        pa.Unlock(loop_);
        return ready ? true : Fail();
    }

    // Under the loop's lock.
    bool MakeStream() {
        const PulseCalls& pa = *pulse_;
        const pa_sample_spec format{PA_SAMPLE_S16LE, kSoundRate, 2};
        stream_ = pa.StreamNew(context_, "The set", &format, nullptr);
        if (!stream_) return false;
        pa.StreamOnState(stream_, &PulseOutput::Wake, this);
        pa.StreamOnWrite(stream_, &PulseOutput::MoreWanted, this);
        pa_buffer_attr buffer;
        buffer.maxlength = std::uint32_t(-1);
        buffer.tlength = std::uint32_t(BufferBytes());
        buffer.prebuf = std::uint32_t(-1);
        buffer.minreq = std::uint32_t(-1);
        buffer.fragsize = std::uint32_t(-1);
        return pa.ConnectPlayback(stream_, nullptr, &buffer, PA_STREAM_START_CORKED, nullptr,
                                  nullptr) >= 0 &&
               WaitFor([&] {
                   const pa_stream_state_t state = pa.StreamState(stream_);
                   return state == PA_STREAM_READY   ? Ready::Yes
                          : PA_STREAM_IS_GOOD(state) ? Ready::NotYet
                                                     : Ready::Never;
               });
    }

    // Under the loop's lock: waits until the connection or the stream is ready, or has
    // failed.
    enum class Ready { Yes, NotYet, Never };
    template <typename ReadyNow>
    bool WaitFor(ReadyNow readyNow) {
        for (Ready ready = readyNow(); ready != Ready::Yes; ready = readyNow()) {
            if (ready == Ready::Never || timedOut_) return false;
            pulse_->Wait(loop_);
        }
        return true;
    }

    bool Fail() {
        Close();
        return false;
    }

    void Close() {
        if (!loop_) return;
        const PulseCalls& pa = *pulse_;
        pa.Lock(loop_);
        if (stream_) {
            pa.StreamOnState(stream_, nullptr, nullptr);
            pa.StreamOnWrite(stream_, nullptr, nullptr);
            pa.StreamDisconnect(stream_);
            pa.StreamUnref(stream_);
        }
        if (context_) {
            pa.ContextOnState(context_, nullptr, nullptr);
            pa.Disconnect(context_);
            pa.ContextUnref(context_);
        }
        pa.Unlock(loop_);
        pa.MainloopStop(loop_);
        pa.MainloopFree(loop_);
        // The waits for the end of a play that the closed stream will never answer.
        endWaits_.clear();
        loop_ = nullptr;
        context_ = nullptr;
        stream_ = nullptr;
        samples_.reset();
        playing_ = false;
    }

    void Done(pa_operation* operation) const {
        if (operation) pulse_->OperationUnref(operation);
    }

    // Under the loop's lock: up to `bytes` more of the sound into the stream, and once all of
    // it is there, a wait for it to be heard.
    void WriteUpTo(std::size_t bytes) {
        if (!samples_) return;
        const std::size_t total = samples_->size() * sizeof(std::int16_t);
        const std::size_t count = std::min(bytes, total - at_) & ~std::size_t(3);  // whole frames
        if (count > 0) {
            const auto* from = reinterpret_cast<const char*>(samples_->data()) + at_;
            if (pulse_->Write(stream_, from, count, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            at_ += count;
        }
        if (at_ == total && !drainAsked_) {
            drainAsked_ = true;
            auto ended = std::make_unique<PlayEnded>(PlayEnded{this, play_});
            if (pa_operation* drain = pulse_->Drain(stream_, &PulseOutput::Drained, ended.get())) {
                Done(drain);
                endWaits_.push_back(std::move(ended));
            }
        }
    }

    // The library's thread, under the loop's lock, from here on.
    static void Wake(pa_context*, void* self) { Wake(static_cast<PulseOutput*>(self)); }
    static void Wake(pa_stream* stream, void* self) {
        auto* output = static_cast<PulseOutput*>(self);
        // A server that has gone ends the play: the next connects anew.
        if (!PA_STREAM_IS_GOOD(output->pulse_->StreamState(stream))) output->playing_ = false;
        Wake(output);
    }
    static void Wake(PulseOutput* self) { self->pulse_->Signal(self->loop_, 0); }
    static void TimedOut(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* output = static_cast<PulseOutput*>(self);
        output->timedOut_ = true;
        Wake(output);
    }

    static void MoreWanted(pa_stream*, std::size_t, void* self) {
        auto* output = static_cast<PulseOutput*>(self);
        output->WriteUpTo(output->pulse_->WritableSize(output->stream_));
    }

    // Which play a wait for the end belongs to: one stopped or replaced since has ended
    // already.
    struct PlayEnded {
        PulseOutput* output;
        unsigned play;
    };
    static void Drained(pa_stream*, int, void* data) {
        const auto* ended = static_cast<const PlayEnded*>(data);
        PulseOutput* output = ended->output;
        if (output->play_ == ended->play && output->playing_) {
            output->playing_ = false;
            output->samples_.reset();
            output->Done(output->pulse_->Cork(output->stream_, 1, nullptr, nullptr));
        }
        std::erase_if(output->endWaits_, [&](const auto& wait) { return wait.get() == ended; });
    }

    const PulseCalls* pulse_ = nullptr;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    // What plays and how much of it is in the stream, under the loop's lock.
    SoundSamples samples_;
    std::size_t at_ = 0;
    bool drainAsked_ = false;
    unsigned play_ = 0;
    bool timedOut_ = false;  // the first play's wait for the server has run out
    std::vector<std::unique_ptr<PlayEnded>> endWaits_;
    std::atomic<bool> playing_ = false;
};

}  // namespace

std::unique_ptr<SoundOutput> SystemSoundOutput() {
    return std::make_unique<PulseOutput>();
}
