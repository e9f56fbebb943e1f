#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>

#include "app/file_names.h"
#include "program/program_texts.h"
#include "program/stand_in_application.h"
#include "system/program_start.h"

namespace {

constexpr char kProgramName[] = "trelmo";

// The options QGuiApplication, QApplication and the X11 platform plugin take from the
// command line, as their documentation lists them; those with a value take the next
// argument or the text after "=".
struct QtOption {
    const char* Name;
    bool TakesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"name", true},
    {"style", true},         {"stylesheet", true},
    {"reverse", false},      {"widgetcount", false},
    {"sync", false},         {"nograb", false},
    {"dograb", false},       {"testability", false},
};

const char kDescription[] =
    "Trelmo: click points into a square plot whose axes run from 0 to 100, and see the\n"
    "least-squares line of y on x with the correlation coefficient r and r squared.\n"
    "Point sets are stored to and read from plain text files.";

const char kHelpNotes[] =
    "\n"
    "Qt's own options (such as -style, -platform, -display) are passed on to Qt.\n"
    "\n"
    "Exit status: 0 when the window was closed or a text was shown, 2 for a usage error.\n";

// QCommandLineParser names the program from the running application, so a core
// application (no display needed) stands for the one that will show the window.
std::string HelpText(const QCommandLineParser& parser) {
    std::optional<StandInApplication<QCoreApplication>> core;
    if (QCoreApplication::instance() == nullptr) core.emplace({kProgramName});
    return parser.helpText().toStdString() + kHelpNotes;
}

CommandLine UsageError(const QString& message) {
    return {false,
            kUsageErrorStatus,
            MessageLine(kProgramName, message.toStdString()) + "Try '" + kProgramName +
                " --help' for more information.\n",
            {}};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-style" is one option, as Qt itself reads it, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument("file", "A point file to read at start, as Read does.", "[file]");
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(qt.Name);
        if (qt.TakesValue) option.setValueName("value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList withProgramName = arguments;
    withProgramName.prepend(kProgramName);
    if (!parser.parse(withProgramName)) return UsageError(parser.errorText());
    if (parser.isSet(help)) return {false, 0, HelpText(parser), {}};
    if (parser.isSet(version)) {
        return {false, 0, VersionLine(kProgramName), {}};
    }
    const QStringList files = parser.positionalArguments();
    // One window reads one file.
    if (files.size() > 1) return UsageError("unexpected argument '" + files.at(1) + "'");
    CommandLine command;
    if (!files.isEmpty()) command.File = files.first();
    return command;
}

CommandLine ParseCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (const std::string& argument : ProgramArguments(argc, argv)) {
        arguments << NameFromBytes(argument);
    }
    return ParseCommandLine(arguments);
}

int FinishWithoutWindow(const CommandLine& command) {
    return FinishWithText(command.ExitStatus, command.Text);
}
