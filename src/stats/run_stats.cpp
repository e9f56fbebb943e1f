#include "stats/run_stats.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/set_sound.h"
#include "program/program_texts.h"
#include "stats/file_report.h"
#include "system/file_bytes.h"
#include "system/system_errors.h"

namespace {

// A standard stream that remembers its first failed write, so that output lost to a full
// disk or a closed pipe is reported instead of ending in success.
class OutputStream {
  public:
    explicit OutputStream(std::FILE* file) : file_(file) {}

    void Put(std::string_view text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail();
    }
    void Flush() {
        if (std::fflush(file_) != 0) Fail();
    }
    // The system's message for the first failure, or empty.
    std::string FailureMessage() const { return errno_ ? IOErrorFromErrno(errno_).what() : ""; }

  private:
    void Fail() {
        if (!errno_) errno_ = errno ? errno : EIO;
    }

    std::FILE* file_;
    int errno_ = 0;
};

// Writes the sound of the points, with the line where the file has one, as a WAV file at
// path; the message of a failed write, or "" once the sound is on the disk.
std::string WriteSetSound(const std::string& path, const PointList& points,
                          const FileReport& report) {
    std::optional<SoundLine> line;
    if (report.Ok()) {
        line = SoundLine{static_cast<double>(report.Result.Slope),
                         static_cast<double>(report.Result.Intercept)};
    }
    const std::vector<std::uint8_t> wav = WaveFileBytes(RenderSetSound(points, line));
    try {
        ReplaceFileBytes(path,
                         std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace

int RunStats(const StatsArguments& arguments, std::string_view decimalSeparator,
             PictureWriter writePicture, std::FILE* out, std::FILE* err) {
    OutputStream results(out);
    OutputStream errors(err);
    int status = 0;
    const auto reportFailure = [&](const std::string& line) {
        // Keeps the two streams in order where they share a terminal.
        results.Flush();
        errors.Put(line);
        status = 1;
    };

    for (const std::string& file : arguments.Files) {
        PointList points;
        const FileReport report = AnalyzePointFile(file, points, decimalSeparator);
        if (arguments.Json) {
            results.Put(JsonReport(report));
        } else if (report.Ok()) {
            results.Put(TextReport(report));
        }
        if (!report.Ok()) reportFailure(ErrorLine(report));

        if (arguments.PngPath && report.Read && writePicture) {
            const std::string failure =
                writePicture(*arguments.PngPath, arguments.Width, arguments.Height, points);
            if (!failure.empty()) reportFailure(*arguments.PngPath + ": " + failure + "\n");
        }
        if (arguments.WavPath && report.Read) {
            const std::string failure = WriteSetSound(*arguments.WavPath, points, report);
            if (!failure.empty()) reportFailure(*arguments.WavPath + ": " + failure + "\n");
        }
    }

    results.Flush();
    if (const std::string lost = results.FailureMessage(); !lost.empty()) {
        errors.Put(MessageLine(kStatsProgramName, "standard output: " + lost));
        status = 1;
    }
    errors.Flush();
    return status;
}
