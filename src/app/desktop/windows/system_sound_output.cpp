#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include "app/desktop/system_sound_output.h"
#include "core/set_sound.h"

// Windows plays the buffer through the system's own wave output (winmm, which Qt Core links
// already), so that the program needs nothing installed beside it. The whole sound goes to
// the driver as one buffer, which the system plays on its own.

namespace {

class WaveOutput final : public SoundOutput {
  public:
    ~WaveOutput() override { Stop(); }

    bool Play(SoundSamples stereo) override {
        Stop();
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = kSoundRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return false;
        }
        samples_ = std::move(stereo);
        header_ = WAVEHDR{};
        // The driver only reads a playing buffer; the header's type is the one for both ways.
        header_.lpData = reinterpret_cast<LPSTR>(const_cast<std::int16_t*>(samples_->data()));
        header_.dwBufferLength = DWORD(samples_->size() * sizeof(std::int16_t));
        if (waveOutPrepareHeader(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
            Close();
            return false;
        }
        if (waveOutWrite(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
            waveOutUnprepareHeader(device_, &header_, sizeof header_);
            Close();
            return false;
        }
        return true;
    }

    void Stop() override {
        if (!device_) return;
        // The driver hands the buffer back at once, marked done.
        waveOutReset(device_);
        waveOutUnprepareHeader(device_, &header_, sizeof header_);
        Close();
    }

    bool Playing() const override {
        // The system marks the buffer done once it has played it to its end.
        return device_ && !(header_.dwFlags & WHDR_DONE);
    }

  private:
    void Close() {
        waveOutClose(device_);
        device_ = nullptr;
    }

    HWAVEOUT device_ = nullptr;
    WAVEHDR header_{};
    // The buffer the driver reads from, until Stop.
    SoundSamples samples_;
};

}  // namespace

std::unique_ptr<SoundOutput> SystemSoundOutput() {
    return std::make_unique<WaveOutput>();
}
