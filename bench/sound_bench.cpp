// The set's sound made for 1000 points, with and without the line: what the play key
// computes before anything is handed to the system (target: a few milliseconds). Against
// the floor of the same number of samples written once, the least any sound of that
// length costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/set_sound.h"

namespace {

PointList ThousandPoints() {
    PointList points;
    for (int i = 0; i < 1000; ++i) points.push_back({i % 100, (i / 100) * 10 + (i * 7) % 10});
    return points;
}

}  // namespace

static void BM_SetSound1000WithLine(benchmark::State& state) {
    const PointList points = ThousandPoints();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderSetSound(points, SoundLine{0.9, 5}).data());
    }
}
BENCHMARK(BM_SetSound1000WithLine)->Unit(benchmark::kMillisecond);

static void BM_SetSound1000(benchmark::State& state) {
    const PointList points = ThousandPoints();
    for (auto _ : state) benchmark::DoNotOptimize(RenderSetSound(points, {}).data());
}
BENCHMARK(BM_SetSound1000)->Unit(benchmark::kMillisecond);

static void BM_SilenceOfTheSameLength(benchmark::State& state) {
    const std::size_t samples = RenderSetSound(ThousandPoints(), {}).size();
    for (auto _ : state) {
        std::vector<std::int16_t> silence(samples);
        benchmark::DoNotOptimize(silence.data());
    }
}
BENCHMARK(BM_SilenceOfTheSameLength)->Unit(benchmark::kMillisecond);
