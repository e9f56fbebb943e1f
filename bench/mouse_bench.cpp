// Mouse presses on a nearly full and a full set, on a 1920 x 1080 client area: each press
// converts the pixel, scans the whole table and draws or erases one marker.
#include <benchmark/benchmark.h>

#include "core/conversions.h"
#include "document/layout.h"
#include "document/mouse_editing.h"

namespace {

struct Scene {
    Canvas canvas{1920, 1080};
    PlotGeometry g;
    PointSet s;
    // Fills the set with `count` distinct grid points, leaving (100, 100) free.
    explicit Scene(int count) {
        LayOutPlot(canvas, g);
        for (int i = 0; i < count; ++i) s.Append(i % 100, i / 100);
    }
};

}  // namespace

static void BM_LeftPressAt999Points(benchmark::State& state) {
    Scene scene(999);
    const std::int32_t x = ToScreenX(scene.g, 100), y = ToScreenY(scene.g, 100);
    for (auto _ : state) {
        AddPointAt(scene.canvas, scene.g, scene.s, x, y);  // appends the 1000th point
        scene.s.PointCount = 999;                          // and forgets it again
    }
    benchmark::DoNotOptimize(scene.s.PointX.data());
}
BENCHMARK(BM_LeftPressAt999Points)->Unit(benchmark::kNanosecond);

// The worst right press: the first entry goes, so all others move down. The table is put
// back from a copy each time; BM_RestoreTable measures that copy alone.
static void BM_RightPressAt1000Points(benchmark::State& state) {
    Scene scene(1000);
    const PointSet full = scene.s;
    const std::int32_t x = ToScreenX(scene.g, 0), y = ToScreenY(scene.g, 0);
    for (auto _ : state) {
        DeletePointNear(scene.canvas, scene.g, scene.s, x, y);
        scene.s = full;
    }
    benchmark::DoNotOptimize(scene.s.PointX.data());
}
BENCHMARK(BM_RightPressAt1000Points)->Unit(benchmark::kNanosecond);

static void BM_RestoreTable(benchmark::State& state) {
    Scene scene(1000);
    const PointSet full = scene.s;
    for (auto _ : state) {
        scene.s = full;
        benchmark::DoNotOptimize(scene.s.PointX.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RestoreTable)->Unit(benchmark::kNanosecond);
