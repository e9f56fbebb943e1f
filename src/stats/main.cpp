// trelmo-stats: the regression of point files from the command line, and the picture that
// Calc draws for one of them as a PNG. Runs without a display.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/program_start.h"
#include "picture/decimal_symbol.h"
#include "stats/calc_png.h"
#include "stats/run_stats.h"
#include "stats/stats_arguments.h"
#include "version.h"

namespace {

// Standard error carries one "file: message" line per failure, for people and for
// scripts; Qt's own notes about the session (such as a missing runtime folder) would
// only be noise there. Its critical and fatal messages still come through.
void KeepQtNotesOffStandardError(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "trelmo-stats: %s\n", qUtf8Printable(text));
    }
}

// Fonts and painting need a GUI application. It always paints offscreen, whatever
// QT_QPA_PLATFORM says: a picture needs no display, and the xcb or wayland plugin aborts
// the program where there is none. Qt sees no arguments of ours: a file may be named like
// one of its options.
std::unique_ptr<QGuiApplication> StartPainting() {
    static char programName[] = "trelmo-stats";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static int argc = 3;
    static char* argv[] = {programName, platformOption, offscreen, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    WriteStandardStreamsAsBytes();
    const std::vector<std::string> programArguments = ProgramArguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& argument : programArguments) args.push_back(argument.c_str());
    const auto parsed = ParseStatsArguments(std::span(args.data(), args.size()));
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
    const StatsArguments& arguments = std::get<StatsArguments>(parsed);
    qInstallMessageHandler(KeepQtNotesOffStandardError);
    try {
        // A text report starts no application: QLocale and QString need none, and a
        // report over many files should cost little more than reading them.
        const auto application = arguments.PngPath ? StartPainting() : nullptr;
        return RunStats(arguments, SystemDecimalSymbol(), WriteCalcPng, stdout, stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trelmo-stats: %s\n", error.what());
        return 1;
    }
}
