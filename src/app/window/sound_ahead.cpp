#include "app/window/sound_ahead.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

namespace {

// A set and its line, as its sound was asked for.
struct SetKey {
    PointList points;
    std::optional<SoundLine> line;
};

// Bit for bit, so that a line whose numbers are not numbers still equals itself.
bool SameLine(const std::optional<SoundLine>& a, const std::optional<SoundLine>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return std::bit_cast<std::uint64_t>(a->Slope) == std::bit_cast<std::uint64_t>(b->Slope) &&
           std::bit_cast<std::uint64_t>(a->Intercept) == std::bit_cast<std::uint64_t>(b->Intercept);
}

bool Same(const std::optional<SetKey>& key, std::span<const Point> points,
          const std::optional<SoundLine>& line) {
    return key && SameLine(key->line, line) && std::ranges::equal(key->points, points);
}

}  // namespace

struct SoundAhead::State {
    explicit State(Make m) : make(std::move(m)) {}

    const Make make;
    mutable std::mutex mutex;
    std::condition_variable changed;
    // The next set to make, the one being made, and the last one made with its sound.
    std::optional<SetKey> wanted;
    std::optional<SetKey> making;
    std::optional<SetKey> madeKey;
    SoundSamples made;
    bool running = false;  // a job is under way

    // The job: makes what is wanted until nothing more is.
    static void Run(const std::shared_ptr<State>& state) {
        std::unique_lock lock(state->mutex);
        while (state->wanted) {
            state->making = std::move(state->wanted);
            state->wanted.reset();
            lock.unlock();
            auto sound = std::make_shared<const std::vector<std::int16_t>>(
                state->make(state->making->points, state->making->line));
            lock.lock();
            state->madeKey = std::move(state->making);
            state->making.reset();
            state->made = std::move(sound);
            state->changed.notify_all();
        }
        state->running = false;
        state->changed.notify_all();
    }
};

SoundAhead::SoundAhead(RunAside runAside, Make make)
    : runAside_(std::move(runAside)), state_(std::make_shared<State>(std::move(make))) {}

SoundAhead::~SoundAhead() = default;

void SoundAhead::Prepare(std::span<const Point> points, const std::optional<SoundLine>& line) {
    if (!runAside_) return;
    std::unique_lock lock(state_->mutex);
    if (Same(state_->madeKey, points, line) || Same(state_->making, points, line) ||
        Same(state_->wanted, points, line)) {
        return;
    }
    state_->wanted = SetKey{PointList(points.begin(), points.end()), line};
    if (state_->running) return;
    state_->running = true;
    lock.unlock();
    if (!runAside_([state = state_] { State::Run(state); })) {
        lock.lock();
        state_->running = false;
        state_->wanted.reset();
        runAside_ = nullptr;
    }
}

SoundSamples SoundAhead::SoundOf(std::span<const Point> points,
                                 const std::optional<SoundLine>& line) {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] {
        return Same(state_->madeKey, points, line) ||
               !(Same(state_->making, points, line) ||
                 (state_->running && Same(state_->wanted, points, line)));
    });
    if (Same(state_->madeKey, points, line)) return state_->made;
    lock.unlock();
    auto sound = std::make_shared<const std::vector<std::int16_t>>(state_->make(points, line));
    lock.lock();
    // Kept for the next play of the same set, unless the job has made a newer one since.
    if (!state_->making && !state_->wanted) {
        state_->madeKey = SetKey{PointList(points.begin(), points.end()), line};
        state_->made = sound;
    }
    return sound;
}

bool SoundAhead::Made(std::span<const Point> points, const std::optional<SoundLine>& line) const {
    std::lock_guard lock(state_->mutex);
    return Same(state_->madeKey, points, line);
}
