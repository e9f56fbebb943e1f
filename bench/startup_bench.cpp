// Time from starting a program until its window is mapped and painted, for Trelmo and for
// a bare Qt window of the same size, place and colour (the floor for any Qt program here).
// A root pixel inside the client area turns from the black of the empty screen to the
// form colour at the first paint.
// Measured this way: with an icon theme looked up and the SVG icon drawn before the first
// frame, Trelmo took 1.20 times the bare window's time, with the icon's PNGs built in
// (src/app/main.cpp) 0.98; joining the accessibility bus at start, with no screen reader
// listening, adds about a millisecond.
#include <benchmark/benchmark.h>

#include <chrono>

#include "support/x_session.h"

namespace {

constexpr unsigned long kScreenBlack = 0x000000, kFormColour = 0xF0F0F0;

XSession& BenchScreen() {
    static XSession session(QSize(1280, 800));
    return session;
}

// The window's client area starts near (193, 127); this pixel lies inside it, away from
// the prompt, the buttons and the frame, in both programs.
constexpr QPoint kProbe(193 + 370, 127 + 200);

void MeasureStartUp(benchmark::State& state, const char* program, const QStringList& args = {}) {
    XSession& screen = BenchScreen();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QProcess& started = screen.Launch(program, args);
        const bool painted = screen.WaitForPixel(kProbe, kFormColour, 10000);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        XSession::End(started);
        screen.WaitForPixel(kProbe, kScreenBlack, 5000);
        if (!painted) state.SkipWithError("the window was never painted");
    }
}

}  // namespace

static void BM_StartUp_BareQtWindow(benchmark::State& state) {
    MeasureStartUp(state, BARE_WINDOW_EXE);
}
BENCHMARK(BM_StartUp_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The same bare window with one line of Japanese text: the floor for a program that shows
// text, which needs the font configuration read and a Japanese font loaded.
static void BM_StartUp_BareQtWindowWithJapaneseLabel(benchmark::State& state) {
    MeasureStartUp(state, BARE_WINDOW_EXE, {"--label"});
}
BENCHMARK(BM_StartUp_BareQtWindowWithJapaneseLabel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

static void BM_StartUp_Trelmo(benchmark::State& state) {
    MeasureStartUp(state, TRELMO_EXE);
}
BENCHMARK(BM_StartUp_Trelmo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
