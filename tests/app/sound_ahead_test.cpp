// The set's sound made ahead of the play key: the key gets the sound of the set as it is
// then, made ahead when it could be, never that of a set which has changed since; only the
// newest of many sets asked for is made; a key during the making waits for it rather than
// making it twice; without threads the key makes it.
#include "app/window/sound_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <thread>

namespace {

const PointList kRising = {{10, 20}, {40, 45}, {80, 90}};
const PointList kFalling = {{10, 90}, {40, 45}, {80, 20}};

// Makes the real sound and counts how often it is made.
struct CountingMake {
    std::atomic<int> made = 0;
    SoundAhead::Make Make() {
        return [this](std::span<const Point> points, const std::optional<SoundLine>& line) {
            ++made;
            return RenderSetSound(points, line);
        };
    }
};

// Keeps the jobs it is handed until the test runs them.
struct HeldJobs {
    std::vector<std::function<void()>> jobs;
    SoundAhead::RunAside RunAside() {
        return [this](std::function<void()> job) {
            jobs.push_back(std::move(job));
            return true;
        };
    }
    void RunAll() {
        auto held = std::move(jobs);
        jobs.clear();
        for (auto& job : held) job();
    }
};

}  // namespace

TEST(SoundAhead, TheKeyGetsTheSoundMadeAheadUntilTheSetOrItsLineChanges) {
    const struct {
        const char* name;
        std::optional<SoundLine> line;
    } cases[] = {
        {"points alone", std::nullopt},
        {"with a line", SoundLine{0.9, 5}},
        {"with a line that is no number", SoundLine{std::nan(""), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingMake count;
        HeldJobs held;
        SoundAhead ahead(held.RunAside(), count.Make());
        ahead.Prepare(kRising, c.line);
        EXPECT_FALSE(ahead.Made(kRising, c.line));
        ASSERT_EQ(held.jobs.size(), 1u);
        held.RunAll();
        EXPECT_TRUE(ahead.Made(kRising, c.line));
        EXPECT_EQ(*ahead.SoundOf(kRising, c.line), RenderSetSound(kRising, c.line));
        EXPECT_EQ(*ahead.SoundOf(kRising, c.line), RenderSetSound(kRising, c.line));
        EXPECT_EQ(count.made, 1);
        // Another set, or the same points with another line, is made at the key.
        EXPECT_EQ(*ahead.SoundOf(kFalling, c.line), RenderSetSound(kFalling, c.line));
        EXPECT_EQ(*ahead.SoundOf(kRising, SoundLine{-1, 50}),
                  RenderSetSound(kRising, SoundLine{-1, 50}));
        EXPECT_EQ(count.made, 3);
        // Asking again for what is made makes nothing.
        ahead.Prepare(kRising, SoundLine{-1, 50});
        EXPECT_TRUE(held.jobs.empty());
    }
}

TEST(SoundAhead, OnlyTheNewestOfTheSetsAskedForIsMade) {
    CountingMake count;
    HeldJobs held;
    SoundAhead ahead(held.RunAside(), count.Make());
    ahead.Prepare(kRising, std::nullopt);
    ahead.Prepare(kFalling, std::nullopt);
    ahead.Prepare(kFalling, std::nullopt);
    ASSERT_EQ(held.jobs.size(), 1u);
    held.RunAll();
    EXPECT_EQ(count.made, 1);
    EXPECT_TRUE(ahead.Made(kFalling, std::nullopt));
    EXPECT_FALSE(ahead.Made(kRising, std::nullopt));
    EXPECT_EQ(*ahead.SoundOf(kFalling, std::nullopt), RenderSetSound(kFalling, std::nullopt));
    EXPECT_EQ(count.made, 1);
}

TEST(SoundAhead, AKeyWhileTheSetIsBeingMadeWaitsForItOnTheOtherThread) {
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> made = 0;
    std::thread worker;
    {
        SoundAhead ahead(
            [&](std::function<void()> job) {
                worker = std::thread(std::move(job));
                return true;
            },
            [&](std::span<const Point> points, const std::optional<SoundLine>& line) {
                if (++made == 1) {
                    started.set_value();
                    released.wait();
                }
                return RenderSetSound(points, line);
            });
        ahead.Prepare(kRising, SoundLine{0.9, 5});
        started.get_future().wait();
        auto key = std::async(std::launch::async, [&] {
            return ahead.SoundOf(kRising, SoundLine{0.9, 5});
        });
        // The key has nothing to play until the making ends.
        EXPECT_EQ(key.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
        release.set_value();
        const SoundSamples sound = key.get();
        EXPECT_EQ(*sound, RenderSetSound(kRising, SoundLine{0.9, 5}));
        EXPECT_EQ(made, 1);
        worker.join();
    }
}

TEST(SoundAhead, WithoutThreadsTheKeyMakesTheSoundOnceForTheSameSet) {
    CountingMake count;
    int asked = 0;
    SoundAhead ahead(
        [&](std::function<void()>) {
            ++asked;
            return false;
        },
        count.Make());
    ahead.Prepare(kRising, std::nullopt);
    ahead.Prepare(kFalling, std::nullopt);
    EXPECT_EQ(asked, 1);  // a system without threads is not asked again
    EXPECT_FALSE(ahead.Made(kFalling, std::nullopt));
    EXPECT_EQ(*ahead.SoundOf(kFalling, std::nullopt), RenderSetSound(kFalling, std::nullopt));
    ahead.SoundOf(kFalling, std::nullopt);
    EXPECT_EQ(count.made, 1);
}
