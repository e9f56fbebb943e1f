// Peak resident memory of Trelmo on a 3840 x 2160 screen: after start, and after GO,
// 1000 clicked points and Calc; beside a bare Qt window measured the same way, at
// start and maximised (a maximised window's own frame buffer is part of any Qt program).
// Reported as counters (MiB); the time columns mean nothing here.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "x_display.h"

namespace {

constexpr unsigned long kFormColour = 0xF0F0F0;
constexpr int kProbeX = 193 + 370, kProbeY = 127 + 200;

BenchDisplay& BenchScreen() {
    static BenchDisplay display(3840, 2160);
    return display;
}

double MiB(long kib) {
    return double(kib) / 1024.0;
}

// The client area's top-left corner and size, from xwininfo.
struct Client {
    int x = 0, y = 0, width = 0, height = 0;
};

Client ClientOf(BenchDisplay& screen, const std::string& title) {
    std::string id = screen.Run({"xdotool", "search", "--onlyvisible", "--name", title});
    id = id.substr(0, id.find('\n'));
    std::istringstream info(screen.Run({"xwininfo", "-id", id}));
    Client c;
    std::string line;
    while (std::getline(info, line)) {
        const auto value = [&] { return std::stoi(line.substr(line.find(':') + 1)); };
        if (line.find("Absolute upper-left X:") != std::string::npos) c.x = value();
        if (line.find("Absolute upper-left Y:") != std::string::npos) c.y = value();
        if (line.find("  Width:") != std::string::npos) c.width = value();
        if (line.find("  Height:") != std::string::npos) c.height = value();
    }
    return c;
}

void ClickAt(BenchDisplay& screen, const std::vector<std::pair<int, int>>& positions) {
    std::vector<std::string> argv{"xdotool"};
    for (auto [x, y] : positions) {
        // mousedown and mouseup, as xdotool's click waits 100 ms after each.
        for (const std::string& a : {std::string("mousemove"), std::to_string(x), std::to_string(y),
                                     std::string("mousedown"), std::string("1"),
                                     std::string("mouseup"), std::string("1")}) {
            argv.push_back(a);
        }
    }
    screen.Run(argv);
}

}  // namespace

static void BM_PeakMemory_BareQtWindow(benchmark::State& state) {
    BenchDisplay& screen = BenchScreen();
    for (auto _ : state) {
        pid_t pid = screen.Launch(BARE_WINDOW_EXE);
        screen.WaitForPixel(kProbeX, kProbeY, kFormColour, 10000);
        state.counters["after_start_MiB"] = MiB(PeakResidentKiB(pid));
        Stop(pid);
        screen.WaitForPixel(kProbeX, kProbeY, 0, 5000);
        pid = screen.Launch(BARE_WINDOW_EXE, {"--maximized"});
        screen.WaitForPixel(3000, 2000, kFormColour, 10000);
        screen.Run({"sleep", "0.5"});
        state.counters["maximised_MiB"] = MiB(PeakResidentKiB(pid));
        Stop(pid);
    }
}
BENCHMARK(BM_PeakMemory_BareQtWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_PeakMemory_Trelmo(benchmark::State& state) {
    BenchDisplay& screen = BenchScreen();
    for (auto _ : state) {
        const pid_t pid = screen.Launch(TRELMO_EXE);
        screen.WaitForPixel(kProbeX, kProbeY, kFormColour, 10000);
        state.counters["after_start_MiB"] = MiB(PeakResidentKiB(pid));

        Client c = ClientOf(screen, "^Trelmo$");
        ClickAt(screen, {{c.x + 144 + 37, c.y + 104 + 12}});  // GO
        for (int i = 0; i < 50 && ClientOf(screen, "^Trelmo$").width == c.width; ++i) {
            screen.Run({"sleep", "0.1"});
        }
        c = ClientOf(screen, "^Trelmo$");
        // 1000 distinct grid points, pressed just inside their cells.
        const int half = (8 * std::min(c.width / 2, c.height / 2) + 5) / 10;
        const int left = c.width / 2 - half, bottom = c.height / 2 + half, side = 2 * half;
        std::vector<std::pair<int, int>> presses;
        for (int i = 0; i < 1000; ++i) {
            const int dx = (i % 40) * 2 + 10, dy = (i / 40) * 3 + 10;
            presses.emplace_back(c.x + left + dx * side / 100 + 1,
                                 c.y + bottom - dy * side / 100 - 1);
        }
        ClickAt(screen, presses);
        ClickAt(screen, {{c.x + 320 + 37, c.y + 12}});  // Calc
        screen.Run({"sleep", "1"});
        state.counters["after_1000_points_and_calc_MiB"] = MiB(PeakResidentKiB(pid));
        Stop(pid);
    }
}
BENCHMARK(BM_PeakMemory_Trelmo)->Iterations(1)->Unit(benchmark::kMillisecond);
