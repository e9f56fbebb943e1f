#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/window/set_player.h"
#include "app/window/sound_output.h"

// Stands in for the system's output: keeps every buffer it is handed and plays each until
// it is stopped or the test ends it (EndSound); without a device it takes none.
class RecordingSoundOutput : public SoundOutput {
  public:
    struct Record {
        bool device = true;
        int made = 0;  // outputs made, one at the first play
        std::vector<std::vector<std::int16_t>> played;
        int stops = 0;
        bool playing = false;
    };
    explicit RecordingSoundOutput(Record* record) : record_(record) {}

    bool Play(SoundSamples stereo) override {
        if (!record_->device) return false;
        record_->played.push_back(*stereo);
        record_->playing = true;
        return true;
    }
    void Stop() override {
        ++record_->stops;
        record_->playing = false;
    }
    bool Playing() const override { return record_->playing; }

    // A player whose outputs record into record, made as the system's are, at the first play;
    // its sounds are made ahead where runAside runs them.
    static std::unique_ptr<SetPlayer> Player(Record* record, SoundAhead::RunAside runAside = {}) {
        return std::make_unique<SetPlayer>(
            [record] {
                ++record->made;
                return std::make_unique<RecordingSoundOutput>(record);
            },
            std::move(runAside));
    }

  private:
    Record* record_;
};
