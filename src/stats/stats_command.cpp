/*
 * Turns the parser's four possible results into either arguments to run with or a printed answer
 * and exit status, with help and version on stdout and usage errors on stderr.
 */
#include "stats/stats_command.h"

#include <cstdio>
#include <utility>

#include "version.h"

StatsCommand TakeStatsCommand(int argc, const char* const* argv) {
    // A program may be started with no arguments at all, not even its own name.
    const char* const* args = argc > 0 ? argv + 1 : argv;
    auto parsed = ParseStatsArguments(std::span(args, std::size_t(argc > 0 ? argc - 1 : 0)));
    if (std::holds_alternative<HelpRequest>(parsed)) {
        std::fputs(kStatsUsage.data(), stdout);
        // Buffered text may reach a full disk only here, so the flush decides the status.
        return {std::nullopt, std::fflush(stdout) == 0 ? 0 : 1};
    }
    if (std::holds_alternative<VersionRequest>(parsed)) {
        std::printf("trelmo-stats %.*s\n", int(kTrelmoVersion.size()), kTrelmoVersion.data());
        return {std::nullopt, std::fflush(stdout) == 0 ? 0 : 1};
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "trelmo-stats: %s\n%s", usage->Message.c_str(), kStatsUsage.data());
        return {std::nullopt, 2};
    }
    // The other three alternatives have returned by now, so this get cannot throw.
    return {std::move(std::get<StatsArguments>(parsed)), 0};
}
