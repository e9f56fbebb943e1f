// LayOutPlot on a 4K client area beside a plain fill of the same picture: the fill is the
// memory-bandwidth floor that whitening the client area cannot beat.
#include <benchmark/benchmark.h>

#include "document/layout.h"

static void BM_FullFill_3840x2160(benchmark::State& state) {
    // The same pixel format as the canvas's picture.
    QImage image(3840, 2160, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(255);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullFill_3840x2160)->Unit(benchmark::kMicrosecond);

static void BM_LayOutPlot_3840x2160(benchmark::State& state) {
    Canvas canvas(3840, 2160);
    PlotGeometry g;
    for (auto _ : state) {
        LayOutPlot(canvas, g);
        benchmark::DoNotOptimize(canvas.TakeDirtyRect());
    }
}
BENCHMARK(BM_LayOutPlot_3840x2160)->Unit(benchmark::kMicrosecond);
