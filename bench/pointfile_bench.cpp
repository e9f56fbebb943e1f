// A 1000-point file: formatting and parsing alone, then Store and Read as whole actions
// on a real temporary file (Store includes the flush to the disk and the rename; Read
// includes drawing the markers on a full-HD plot).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/desktop/store_and_read.h"
#include "core/point_file_reader.h"
#include "core/point_file_writer.h"
#include "document/plot_document.h"
#include "system/point_file_io.h"

namespace {

PointList ThousandPoints() {
    PointList points;
    for (int i = 0; i < 1000; ++i) points.push_back({i % 101, (i * 37) % 101});
    return points;
}

// A dialog that always confirms the same name.
class FixedChoice : public FileChooser {
  public:
    explicit FixedChoice(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Execute(const std::string&, FileDialogPurpose) override {
        return path_;
    }

  private:
    std::string path_;
};

class BenchFolder {
  public:
    BenchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "trelmo-XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::string File() const { return (path_ / "points.txt").string(); }

    // A file of `size` bytes that starts with head and holds nothing but zero bytes (blanks
    // to the reader) after it, made without writing them: it takes no room on the disk.
    std::string SparseFile(const std::string& head, off_t size) const {
        const std::string path = (path_ / "sparse.txt").string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool made = fd >= 0 &&
                          ::write(fd, head.data(), head.size()) == ssize_t(head.size()) &&
                          ::ftruncate(fd, size) == 0;
        if (fd >= 0) ::close(fd);
        return made ? path : "";
    }

  private:
    std::filesystem::path path_;
};

}  // namespace

static void BM_FormatPointFile_1000(benchmark::State& state) {
    const PointList points = ThousandPoints();
    for (auto _ : state) benchmark::DoNotOptimize(FormatPointFile(points));
}
BENCHMARK(BM_FormatPointFile_1000)->Unit(benchmark::kMicrosecond);

static void BM_ParsePointFile_1000(benchmark::State& state) {
    const std::string bytes = FormatPointFile(ThousandPoints());
    for (auto _ : state) benchmark::DoNotOptimize(ParsePointFile(bytes));
}
BENCHMARK(BM_ParsePointFile_1000)->Unit(benchmark::kMicrosecond);

static void BM_StoreAction_1000(benchmark::State& state) {
    BenchFolder folder;
    FixedChoice dialog(folder.File());
    PlotDocument document;
    document.FollowClientSize(1920, 1080, 1.0);
    document.BeginRead();
    document.Load(ThousandPoints());
    for (auto _ : state) StorePoints(dialog, document.PointsInOrder());
}
BENCHMARK(BM_StoreAction_1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Read without the drawing: opening, reading and parsing the file.
static void BM_ReadPointFile_1000(benchmark::State& state) {
    BenchFolder folder;
    StorePointFile(folder.File(), ThousandPoints());
    for (auto _ : state) benchmark::DoNotOptimize(ReadPointFile(folder.File()));
}
BENCHMARK(BM_ReadPointFile_1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

namespace {

long PeakResidentKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

constexpr off_t kGigabyte = off_t{1} << 30;

}  // namespace

// Read of a 1 GB file whose first lines are a valid set: it stops after the last
// announced number, so time and memory are those of the few bytes it needs. The counters
// give the process's peak resident memory and how much this case added to it.
static void BM_ReadPointFile_HeadOfSparseGigabyte(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.SparseFile("3\r\n10   20\r\n35   7\r\n-1   -2\r\n", kGigabyte);
    if (path.empty()) return state.SkipWithError("no sparse file");
    const long peakBefore = PeakResidentKilobytes();
    for (auto _ : state) benchmark::DoNotOptimize(ReadPointFile(path));
    state.counters["peak_rss_kb"] = double(PeakResidentKilobytes());
    state.counters["rss_added_kb"] = double(PeakResidentKilobytes() - peakBefore);
}
BENCHMARK(BM_ReadPointFile_HeadOfSparseGigabyte)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A sparse 1 GB file of nothing but blanks: its hole is skipped, not read, so it is the
// empty set at once, and memory stays that of one piece.
static void BM_ReadPointFile_SparseGigabyteOfBlanks(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.SparseFile("", kGigabyte);
    if (path.empty()) return state.SkipWithError("no sparse file");
    const long peakBefore = PeakResidentKilobytes();
    for (auto _ : state) benchmark::DoNotOptimize(ReadPointFile(path));
    state.counters["peak_rss_kb"] = double(PeakResidentKilobytes());
    state.counters["rss_added_kb"] = double(PeakResidentKilobytes() - peakBefore);
}
BENCHMARK(BM_ReadPointFile_SparseGigabyteOfBlanks)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same for a terabyte (`truncate -s 1T`), without and with a valid head. Before the
// holes were skipped, the one without a head read a terabyte of zero bytes: 817 s.
static void BM_ReadPointFile_SparseTerabyte(benchmark::State& state) {
    const bool withHead = state.range(0) != 0;
    state.SetLabel(withHead ? "valid head" : "blanks only");
    BenchFolder folder;
    const std::string path =
        folder.SparseFile(withHead ? "3\r\n10   20\r\n35   7\r\n-1   -2\r\n" : "", kGigabyte << 10);
    if (path.empty()) return state.SkipWithError("no sparse file");
    for (auto _ : state) benchmark::DoNotOptimize(ReadPointFile(path));
}
BENCHMARK(BM_ReadPointFile_SparseTerabyte)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A file of blanks that are written out, not holes, is read to its end: the reader's
// throughput (bytes/s).
static void BM_ReadPointFile_64MegabytesOfBlanks(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.File();
    {
        const std::string blanks(kGigabyte >> 14, ' ');
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool written = fd >= 0;
        for (int i = 0; written && i < 1024; ++i) {
            written = ::write(fd, blanks.data(), blanks.size()) == ssize_t(blanks.size());
        }
        if (fd >= 0) ::close(fd);
        if (!written) return state.SkipWithError("no room for the file");
    }
    for (auto _ : state) benchmark::DoNotOptimize(ReadPointFile(path));
    state.SetBytesProcessed(state.iterations() * (kGigabyte >> 4));
}
BENCHMARK(BM_ReadPointFile_64MegabytesOfBlanks)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadAction_1000(benchmark::State& state) {
    BenchFolder folder;
    FixedChoice dialog(folder.File());
    StorePoints(dialog, ThousandPoints());
    PlotDocument document;
    document.FollowClientSize(1920, 1080, 1.0);
    for (auto _ : state) {
        document.BeginRead();
        const auto fileName = ChooseFileToRead(dialog);
        benchmark::DoNotOptimize(document.Load(ReadPointFile(*fileName)));
    }
}
BENCHMARK(BM_ReadAction_1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
