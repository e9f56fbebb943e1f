// trelmo-stats-qt: the whole of trelmo-stats with Qt, started by the trelmo-stats front
// with the user's arguments for a PNG or for a locale whose numbers only Qt knows. The
// regression of point files, and the picture that Calc draws for one of them as a PNG.
// Runs without a display.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <memory>

#include "picture/decimal_symbol.h"
#include "stats/calc_png.h"
#include "stats/run_stats.h"
#include "stats/stats_command.h"

namespace {

// Standard error carries one "file: message" line per failure, for people and for
// scripts; Qt's own notes about the session (such as a missing runtime folder) would
// only be noise there. Its critical and fatal messages still come through.
void KeepQtNotesOffStandardError(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "trelmo-stats: %s\n", qUtf8Printable(text));
    }
}

// Fonts and painting need a GUI application; the text reports do not, so they start
// without one. Qt sees no arguments of ours: a file may be named like one of its options.
std::unique_ptr<QGuiApplication> StartPainting() {
    qInstallMessageHandler(KeepQtNotesOffStandardError);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static char programName[] = "trelmo-stats";
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    const StatsCommand command = TakeStatsCommand(argc, argv);
    if (!command.Arguments) return command.ExitStatus;
    const StatsArguments& arguments = *command.Arguments;
    try {
        const auto application = arguments.PngPath ? StartPainting() : nullptr;
        return RunStats(arguments, SystemDecimalSymbol(), WriteCalcPng, stdout, stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trelmo-stats: %s\n", error.what());
        return 1;
    }
}
