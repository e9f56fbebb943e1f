// Peak resident memory of Trelmo on a 3840 x 2160 screen: after start, and after GO,
// 1000 clicked points and Calc; beside a bare Qt window measured the same way, at
// start and maximised (a maximised window's own frame buffer is part of any Qt program).
// The bare window retains its client area as a 32-bit image, as Trelmo's picture must be
// retained: the target is at most 10 MiB over it. Reported as counters (MiB); the time
// columns mean nothing here.
#include <benchmark/benchmark.h>

#include "support/running_trelmo.h"

namespace {

constexpr unsigned long kFormColour = 0xF0F0F0;
constexpr QPoint kProbe(193 + 370, 127 + 200);

XSession& BenchScreen() {
    static XSession session(QSize(3840, 2160));
    return session;
}

double MiB(long kib) {
    return double(kib) / 1024.0;
}

double PeakMiB(QProcess& program) {
    return MiB(PeakResidentKiB(program.processId()));
}

}  // namespace

static void BM_PeakMemory_BareQtWindow(benchmark::State& state) {
    XSession& screen = BenchScreen();
    for (auto _ : state) {
        QProcess& bare = screen.Launch(BARE_WINDOW_EXE, {"--retained"});
        screen.WaitForPixel(kProbe, kFormColour, 10000);
        state.counters["after_start_MiB"] = PeakMiB(bare);
        XSession::End(bare);
        screen.WaitForPixel(kProbe, 0, 5000);
        QProcess& maximised = screen.Launch(BARE_WINDOW_EXE, {"--maximized", "--retained"});
        // Painted out there, the window has its whole frame buffer.
        screen.WaitForPixel(QPoint(3000, 2000), kFormColour, 10000);
        state.counters["maximised_MiB"] = PeakMiB(maximised);
        XSession::End(maximised);
        screen.WaitForPixel(QPoint(3000, 2000), 0, 5000);
    }
}
BENCHMARK(BM_PeakMemory_BareQtWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_PeakMemory_Trelmo(benchmark::State& state) {
    XSession& screen = BenchScreen();
    for (auto _ : state) {
        RunningTrelmo trelmo(screen);
        screen.WaitForPixel(kProbe, kFormColour, 10000);
        state.counters["after_start_MiB"] = PeakMiB(trelmo.Process());

        trelmo.GO();
        const QRect client = trelmo.Client();
        const auto square = RunningTrelmo::SquareFor(client.size());
        // 1000 distinct grid points, pressed just inside their cells.
        std::vector<QPoint> presses;
        for (int i = 0; i < 1000; ++i) {
            presses.push_back(client.topLeft() + RunningTrelmo::PixelFor(square, (i % 40) * 2 + 10,
                                                                         (i / 40) * 3 + 10));
        }
        screen.ClickAll(presses);
        trelmo.Calc();
        XSession::WaitFor([] { return false; }, 1000);
        state.counters["after_1000_points_and_calc_MiB"] = PeakMiB(trelmo.Process());
        XSession::End(trelmo.Process());
    }
}
BENCHMARK(BM_PeakMemory_Trelmo)->Iterations(1)->Unit(benchmark::kMillisecond);
