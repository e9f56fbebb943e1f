// A 1000-point file: formatting and parsing alone, then Store and Read as whole actions
// on a real temporary file (Store includes the flush to the disk and the rename; Read
// includes drawing the markers on a full-HD plot).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "plot/layout.h"
#include "pointfile/point_file_io.h"
#include "pointfile/point_file_reader.h"
#include "pointfile/point_file_writer.h"
#include "pointfile/store_and_read.h"

namespace {

FilePoints ThousandPoints() {
    FilePoints points;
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

  private:
    std::filesystem::path path_;
};

}  // namespace

static void BM_FormatPointFile_1000(benchmark::State& state) {
    const FilePoints points = ThousandPoints();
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
    PointSet s;
    for (const FilePoint& p : ThousandPoints()) Append(s, p.X, p.Y);
    for (auto _ : state) StorePoints(dialog, s);
}
BENCHMARK(BM_StoreAction_1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Read without the drawing: opening, reading and parsing the file.
static void BM_ReadPointFile_1000(benchmark::State& state) {
    BenchFolder folder;
    StorePointFile(folder.File(), ThousandPoints());
    for (auto _ : state) benchmark::DoNotOptimize(ReadPointFile(folder.File()));
}
BENCHMARK(BM_ReadPointFile_1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_ReadAction_1000(benchmark::State& state) {
    BenchFolder folder;
    FixedChoice dialog(folder.File());
    PointSet s;
    for (const FilePoint& p : ThousandPoints()) Append(s, p.X, p.Y);
    StorePoints(dialog, s);
    Canvas canvas(1920, 1080);
    PlotGeometry g;
    LayOutPlot(canvas, g);
    for (auto _ : state) {
        Empty(s);
        ReadPoints(dialog, canvas, g, s);
        benchmark::DoNotOptimize(canvas.TakeDirtyRect());
    }
}
BENCHMARK(BM_ReadAction_1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
