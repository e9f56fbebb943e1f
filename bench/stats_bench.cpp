// trelmo-stats --json on a class's worth of files: 1000 point files of 1000 points each,
// in the C locale and in two that Qt reads from the system (en_US, and de_DE with its
// decimal comma). The whole command gives files per second; the parts it is made of run
// again in this process on the same files (reading, computing, writing the JSON lines)
// beside a start of the program that does no work, and a summary after the runs gives,
// for each locale, the ratio of the command's time to that of wc -l over the same files,
// run side by side, and the share of the command's time that each part takes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/result_caption.h"
#include "stats/file_report.h"
#include "system/point_file_io.h"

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

// The locales the command and its floor run in.
constexpr const char* kLocales[] = {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"};

// Generates the locales the system lacks with the tests' own script, which needs root for
// that; a locale still missing afterwards is skipped.
void GenerateMissingLocales() {
    std::string command = GENERATE_LOCALES_SCRIPT;
    for (const char* name : kLocales) command += std::string(" ") + name;
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "could not generate the missing locales: %s\n", command.c_str());
    }
}

bool LocaleAvailable(const char* locale) {
    const locale_t found = newlocale(LC_ALL_MASK, locale, nullptr);
    if (found == nullptr) return false;
    freelocale(found);
    return true;
}

// This process's environment with LC_ALL set to locale, which decides every category.
std::vector<std::string> EnvironmentIn(const char* locale) {
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        if (std::strncmp(*v, "LC_ALL=", 7) != 0) variables.emplace_back(*v);
    }
    variables.push_back(std::string("LC_ALL=") + locale);
    return variables;
}

std::vector<char*> NullEnded(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program (a path, or a name looked up in PATH) with the arguments in the
// environment, its output to /dev/null; true when it exits 0.
bool RunProgram(const char* program, const std::vector<std::string>& args,
                const std::vector<std::string>& environment) {
    std::vector<char*> argv = NullEnded(args);
    argv.insert(argv.begin(), const_cast<char*>(program));
    const std::vector<char*> envp = NullEnded(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<PointList> ReadAll() {
    std::vector<PointList> sets(kFiles);
    for (int f = 0; f < kFiles; ++f) sets[f] = ReadPointFile(Files().Paths()[f]);
    return sets;
}

// Runs program with args in locale for every iteration; skips with the reason where the
// locale cannot be had.
void TimeProgram(benchmark::State& state, const char* program, const std::vector<std::string>& args,
                 const char* locale) {
    if (!LocaleAvailable(locale)) {
        const std::string why =
            std::string("locale ") + locale + " is missing and could not be generated";
        state.SkipWithError(why.c_str());
        return;
    }
    const std::vector<std::string> environment = EnvironmentIn(locale);
    for (auto _ : state) {
        if (!RunProgram(program, args, environment)) {
            state.SkipWithError((std::string(program) + " failed").c_str());
            break;
        }
    }
}

std::vector<std::string> AllFilesAfter(const char* option) {
    std::vector<std::string> args{option};
    args.insert(args.end(), Files().Paths().begin(), Files().Paths().end());
    return args;
}

void StatsJsonCommand(benchmark::State& state, const char* locale) {
    TimeProgram(state, TRELMO_STATS_EXE, AllFilesAfter("--json"), locale);
    state.counters["files/s"] =
        benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor: wc counting the lines of the same files, which opens and reads each of them
// as trelmo-stats must.
void StatsJsonWcLines(benchmark::State& state, const char* locale) {
    TimeProgram(state, "wc", AllFilesAfter("-l"), locale);
}

void StatsJsonProcessStart(benchmark::State& state, const char* locale) {
    TimeProgram(state, TRELMO_STATS_EXE, {"--help"}, locale);
}

}  // namespace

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
            if (run.error_occurred) continue;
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
        std::printf("\n%d files of %d points, --json:\n", kFiles, kPointsPerFile);
        for (const char* locale : kLocales) {
            const auto seconds = [&](const std::string& name) {
                const auto found = seconds_.find(name + "/" + locale);
                return found == seconds_.end() ? 0.0 : found->second;
            };
            const double total = seconds("BM_StatsJson_Command");
            const double wc = seconds("BM_StatsJson_WcLines");
            if (total <= 0 || wc <= 0) {
                std::printf("%s: not measured\n", locale);
                continue;
            }
            std::printf(
                "%s: %.0f files/s (%.1f ms for all); wc -l %.1f ms; trelmo-stats takes %.2f "
                "times as long (goal: at most 1.5)\n",
                locale, kFiles / total, total * 1e3, wc * 1e3, total / wc);
            // The parts in this process format with "."; a comma costs the same.
            double accounted = seconds("BM_StatsJson_ProcessStart") / total;
            std::printf("  %-13s %5.1f %%\n", "ProcessStart", accounted * 100);
            for (const char* part : {"Reading", "Computing", "Formatting"}) {
                const double share = seconds_[std::string("BM_StatsJson_") + part] / total;
                accounted += share;
                std::printf("  %-13s %5.1f %%\n", part, share * 100);
            }
            std::printf("  %-13s %5.1f %%\n", "rest", (1 - accounted) * 100);
        }
    }

  private:
    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const char* locale : kLocales) {
        const std::string suffix = std::string("/") + locale;
        benchmark::RegisterBenchmark(("BM_StatsJson_Command" + suffix).c_str(), StatsJsonCommand,
                                     locale)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_StatsJson_WcLines" + suffix).c_str(), StatsJsonWcLines,
                                     locale)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_StatsJson_ProcessStart" + suffix).c_str(),
                                     StatsJsonProcessStart, locale)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    GenerateMissingLocales();
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
