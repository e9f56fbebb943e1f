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

#include "stats/c_locale_numbers.h"
#include "stats/full_program.h"
#include "stats/run_stats.h"
#include "stats/stats_command.h"

int main(int argc, char* argv[]) {
    const StatsCommand command = TakeStatsCommand(argc, argv);
    if (!command.Arguments) return command.ExitStatus;
    const StatsArguments& arguments = *command.Arguments;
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
