// trelmo-stats: the regression of point files from the command line, and the picture
// that Calc draws for one of them as a PNG. Runs without a display.
//
// This front links no Qt: loading Qt's libraries would cost a text report several times
// its own work. Text and JSON reports whose numbers certainly use "." run here; a PNG, or
// a locale whose decimal symbol only Qt knows, hands the whole run to trelmo-stats-qt
// before anything is written.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>
#include <variant>

#include "stats/c_locale_numbers.h"
#include "stats/full_program.h"
#include "stats/run_stats.h"
#include "stats/stats_arguments.h"
#include "version.h"

int main(int argc, char* argv[]) {
    // A program may be started with no arguments at all, not even its own name.
    const char* const* args = argc > 0 ? argv + 1 : argv;
    const auto parsed = ParseStatsArguments(std::span(args, std::size_t(argc > 0 ? argc - 1 : 0)));
    if (std::holds_alternative<HelpRequest>(parsed)) {
        std::fputs(kStatsUsage.data(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (std::holds_alternative<VersionRequest>(parsed)) {
        std::printf("trelmo-stats %.*s\n", int(kTrelmoVersion.size()), kTrelmoVersion.data());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "trelmo-stats: %s\n%s", usage->Message.c_str(), kStatsUsage.data());
        return 2;
    }
    const auto& arguments = std::get<StatsArguments>(parsed);
    const auto environment = [](const char* name) -> const char* { return std::getenv(name); };
    if (arguments.PngPath || !NumbersCertainlyUseDot(NumericLocaleName(environment))) {
        return HandOverToFullProgram(argv);
    }
    try {
        return RunStats(arguments, ".", nullptr, stdout, stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trelmo-stats: %s\n", error.what());
        return 1;
    }
}
