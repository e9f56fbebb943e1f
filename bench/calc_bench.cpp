// Calc with a full table of points beside a plain fill of the same picture, at the two
// common screen sizes: the fill is the memory-bandwidth floor that whitening the client
// area cannot beat.
//
// What the canvas's fast paths gave when this was measured at 3840 x 2160 on the 2-core
// build machine while it was quiet, the least of 18 runs each way, with callgrind's
// instruction counts per Calc beside: markers stamped (canvas/stamped_ellipse.h) 2.34 ms
// against 3.79 ms through a painter each (7.1 against 15.9 million instructions); the Calc
// line drawn in row bands (canvas/row_bands.h) 2.34 ms against 2.34 ms as one drawLine
// (7.08 against 7.03 million), no gain. Drawing the frame with a clear brush over the
// square that is white already (document/layout.cpp) spares 12 MB of writes per Calc.
#include <benchmark/benchmark.h>

#include <random>

#include "core/point_set.h"
#include "document/calc_picture.h"
#include "document/layout.h"

namespace {

void FullFill(benchmark::State& state, int width, int height) {
    // The same pixel format as the canvas's picture.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0);  // its pages are in memory before timing starts, as the canvas's are
    for (auto _ : state) {
        image.fill(255);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A thousand distinct points scattered around a rising line, as a patient user would enter.
PointSet ThousandPoints() {
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 15);
    std::uniform_int_distribution<int> along(0, 100);
    PointSet points;
    bool taken[101][101] = {};
    while (points.PointCount < MaxPoints) {
        const int x = along(random);
        const int y = static_cast<int>(std::lround(20 + 0.6 * x + noise(random)));
        if (y < 0 || y > 100 || taken[x][y]) continue;
        taken[x][y] = true;
        points.Append(x, y);
    }
    return points;
}

void Calc(benchmark::State& state, int width, int height) {
    Canvas canvas(width, height);
    PlotGeometry g;
    LayOutPlot(canvas, g);
    const PointSet points = ThousandPoints();
    for (auto _ : state) {
        DrawCalcPicture(canvas, g, PointsInUse(points), ".");
        benchmark::DoNotOptimize(canvas.TakeDirtyRect());
    }
}

}  // namespace

BENCHMARK_CAPTURE(FullFill, 1920x1080, 1920, 1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calc, 1000_points_1920x1080, 1920, 1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullFill, 3840x2160, 3840, 2160)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calc, 1000_points_3840x2160, 3840, 2160)->Unit(benchmark::kMicrosecond);
