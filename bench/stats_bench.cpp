// trelmo-stats --json on a class's worth of files: 1000 point files of 1000 points each.
// The whole command gives files per second; the parts it is made of run again in this
// process on the same files (reading, computing, writing the JSON lines) beside a start
// of the program that does no work, and a summary after the runs gives the share of the
// command's time that each part takes, and the ratio of the command's time to that of
// wc -l over the same files, run side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/point_file_io.h"
#include "core/result_caption.h"
#include "stats/file_report.h"

extern char** environ;

namespace {

constexpr int kFiles = 1000;
constexpr int kPointsPerFile = 1000;

// The files, made once in a temporary folder and removed at exit.
class ClassFiles {
  public:
    ClassFiles() {
        std::string name = (std::filesystem::temp_directory_path() / "trelmo-XXXXXX").string();
        folder_ = mkdtemp(name.data());
        std::mt19937 random(1);
        std::uniform_int_distribution<std::int32_t> unit(0, 100);
        PointList points(kPointsPerFile);
        for (int f = 0; f < kFiles; ++f) {
            for (Point& p : points) p = {unit(random), unit(random)};
            paths_.push_back((folder_ / ("exercise" + std::to_string(f) + ".txt")).string());
            StorePointFile(paths_.back(), points);
        }
    }
    ~ClassFiles() { std::filesystem::remove_all(folder_); }

    const std::vector<std::string>& Paths() const { return paths_; }

  private:
    std::filesystem::path folder_;
    std::vector<std::string> paths_;
};

const ClassFiles& Files() {
    static const ClassFiles files;
    return files;
}

// Runs the program (a path, or a name looked up in PATH) with the arguments, its output
// to /dev/null; true when it exits 0.
bool RunProgram(const char* program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunStats(const std::vector<std::string>& args) {
    return RunProgram(TRELMO_STATS_EXE, args);
}

std::vector<PointList> ReadAll() {
    std::vector<PointList> sets(kFiles);
    for (int f = 0; f < kFiles; ++f) sets[f] = ReadPointFile(Files().Paths()[f]);
    return sets;
}

}  // namespace

static void BM_StatsJson_Command(benchmark::State& state) {
    std::vector<std::string> args{"--json"};
    args.insert(args.end(), Files().Paths().begin(), Files().Paths().end());
    for (auto _ : state) {
        if (!RunStats(args)) state.SkipWithError("trelmo-stats failed");
    }
    state.counters["files/s"] =
        benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StatsJson_Command)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: wc counting the lines of the same files, which opens and reads each of them
// as trelmo-stats must.
static void BM_StatsJson_WcLines(benchmark::State& state) {
    std::vector<std::string> args{"-l"};
    args.insert(args.end(), Files().Paths().begin(), Files().Paths().end());
    for (auto _ : state) {
        if (!RunProgram("wc", args)) state.SkipWithError("wc failed");
    }
}
BENCHMARK(BM_StatsJson_WcLines)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StatsJson_ProcessStart(benchmark::State& state) {
    for (auto _ : state) {
        if (!RunStats({"--help"})) state.SkipWithError("trelmo-stats failed");
    }
}
BENCHMARK(BM_StatsJson_ProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StatsJson_Reading(benchmark::State& state) {
    Files();
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll());
}
BENCHMARK(BM_StatsJson_Reading)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StatsJson_Computing(benchmark::State& state) {
    const std::vector<PointList> sets = ReadAll();
    for (auto _ : state) {
        for (const PointList& s : sets) benchmark::DoNotOptimize(CalcRegression(s));
    }
}
BENCHMARK(BM_StatsJson_Computing)->Unit(benchmark::kMillisecond)->UseRealTime();

// The equation, the caption and the JSON line of every file.
static void BM_StatsJson_Formatting(benchmark::State& state) {
    const std::vector<PointList> sets = ReadAll();
    std::vector<FileReport> reports(kFiles);
    for (int f = 0; f < kFiles; ++f) {
        reports[f].File = Files().Paths()[f];
        reports[f].PointCount = std::int32_t(sets[f].size());
        reports[f].Result = CalcRegression(sets[f]);
    }
    for (auto _ : state) {
        std::string out;
        for (FileReport& r : reports) {
            r.Equation = EquationText(r.Result, ".");
            r.Caption = ResultCaption(r.Result.Correlation, ".");
            out += JsonReport(r);
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_StatsJson_Formatting)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// Shows the runs as usual and keeps each benchmark's real time per iteration, the median
// where repetitions give one, for the summary.
class ShareReporter : public benchmark::ConsoleReporter {
  public:
    ShareReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            if (median)
                medians_.insert(run.run_name.function_name);
            else if (medians_.count(run.run_name.function_name))
                continue;
            seconds_[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const double total = seconds_["BM_StatsJson_Command"];
        if (total <= 0) return;
        std::printf("\n%d files of %d points, --json: %.0f files/s (%.1f ms for all)\n", kFiles,
                    kPointsPerFile, kFiles / total, total * 1e3);
        if (const double wc = seconds_["BM_StatsJson_WcLines"]; wc > 0) {
            std::printf(
                "  wc -l on the same files: %.1f ms; trelmo-stats takes %.2f times as long "
                "(goal: at most 1.5)\n",
                wc * 1e3, total / wc);
        }
        double accounted = 0;
        for (const char* part : {"ProcessStart", "Reading", "Computing", "Formatting"}) {
            const double share = seconds_[std::string("BM_StatsJson_") + part] / total;
            accounted += share;
            std::printf("  %-13s %5.1f %%\n", part, share * 100);
        }
        std::printf("  %-13s %5.1f %%\n", "rest", (1 - accounted) * 100);
    }

  private:
    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
