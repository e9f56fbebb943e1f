// trelmo-stats: the regression of point files from the command line, and the picture that
// Calc draws for one of them as a PNG. Runs without a display.
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "program/decimal_symbol.h"
#include "program/program_texts.h"
#include "program/stand_in_application.h"
#include "program/translation.h"
#include "stats/calc_png.h"
#include "stats/run_stats.h"
#include "stats/stats_arguments.h"
#include "system/program_start.h"

namespace {

// Standard error carries one "file: message" line per failure, for people and for
// scripts; Qt's own notes about the session (such as a missing runtime folder) would
// only be noise there. Its critical and fatal messages still come through.
void KeepQtNotesOffStandardError(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs(MessageLine(kStatsProgramName, qUtf8Printable(text)).c_str(), stderr);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    WriteStandardStreamsAsBytes();
    const std::vector<std::string> programArguments = ProgramArguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& argument : programArguments) args.push_back(argument.c_str());
    const auto parsed = ParseStatsArguments(std::span(args.data(), args.size()));
    // The help and the usage errors in the user's first interface language.
    const auto translated = [](const char* source) {
        return TranslatedFor(QLocale::system().uiLanguages(), "TrelmoStats", source).toStdString();
    };
    if (std::holds_alternative<HelpRequest>(parsed)) {
        return FinishWithText(0, translated(kStatsUsage.data()));
    }
    if (std::holds_alternative<VersionRequest>(parsed)) {
        return FinishWithText(0, VersionLine(kStatsProgramName));
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        // The argument goes in as the bytes it was given: a name need not be valid text.
        return FinishWithText(
            kUsageErrorStatus,
            MessageLine(kStatsProgramName, usage->FilledIn(translated(usage->Form))) +
                translated(kStatsUsage.data()));
    }
    const StatsArguments& arguments = std::get<StatsArguments>(parsed);
    qInstallMessageHandler(KeepQtNotesOffStandardError);
    try {
        // Fonts and painting need a GUI application; a text report starts none, as QLocale
        // and QString need none and a report over many files should cost little more than
        // reading them. It always paints offscreen, whatever QT_QPA_PLATFORM says: a picture
        // needs no display, and the xcb or wayland plugin aborts the program where there is
        // none.
        std::optional<StandInApplication<QGuiApplication>> painting;
        if (arguments.PngPath) painting.emplace({kStatsProgramName, "-platform", "offscreen"});
        return RunStats(arguments, SystemDecimalSymbol(), WriteCalcPng, stdout, stderr);
    } catch (const std::exception& error) {
        std::fputs(MessageLine(kStatsProgramName, error.what()).c_str(), stderr);
        return 1;
    }
}
