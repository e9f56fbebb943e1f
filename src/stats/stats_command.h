#pragma once

#include <optional>

#include "stats/stats_arguments.h"

// The command line as main received it. Help, version and usage errors are answered on
// the spot, for both programs alike: then there are no arguments to run with, and
// ExitStatus is the status to end with.
struct StatsCommand {
    std::optional<StatsArguments> Arguments;
    int ExitStatus = 0;
};

StatsCommand TakeStatsCommand(int argc, const char* const* argv);
