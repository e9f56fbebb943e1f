#include "stats/run_stats.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "program/program_texts.h"
#include "stats/file_report.h"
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
    }

    results.Flush();
    if (const std::string lost = results.FailureMessage(); !lost.empty()) {
        errors.Put(MessageLine(kStatsProgramName, "standard output: " + lost));
        status = 1;
    }
    errors.Flush();
    return status;
}
