#include "app/desktop/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <optional>

#include "app/desktop/file_names.h"
#include "app/desktop/qt_translations.h"
#include "program/program_texts.h"
#include "program/stand_in_application.h"
#include "program/translation.h"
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

// Trelmo's own words here, said in the user's first interface language (Japanese where
// it is first, else English) as the window's are; QCommandLineParser's headings and errors
// are Qt's, in Qt's translation for the same user.
const char kContext[] = "TrelmoCommandLine";
const char kDescription[] = QT_TRANSLATE_NOOP(
    "TrelmoCommandLine",
    "Trelmo: click points into a square plot whose axes run from 0 to 100, and see the\n"
    "least-squares line of y on x with the correlation coefficient r and r squared.\n"
    "Point sets are stored to and read from plain text files.");
const char kHelpNotes[] = QT_TRANSLATE_NOOP(
    "TrelmoCommandLine",
    "\n"
    "Qt's own options (such as -style, -platform, -display) are passed on to Qt.\n"
    "\n"
    "Exit status: 0 when the window was closed or a text was shown, 2 for a usage error.\n");

QString Said(const char* source) {
    return TranslatedFor(QLocale::system().uiLanguages(), kContext, source);
}

struct Options {
    QCommandLineOption Help{
        {"h", "help"}, Said(QT_TRANSLATE_NOOP("TrelmoCommandLine", "Show this help and exit."))};
    QCommandLineOption Version{
        {"v", "version"},
        Said(QT_TRANSLATE_NOOP("TrelmoCommandLine", "Show the version and exit."))};
};

// The parser for trelmo's options, which passes Qt's own on to Qt.
void SetUp(QCommandLineParser& parser, const Options& options) {
    // "-style" is one option, as Qt itself reads it, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Said(kDescription));
    parser.addOption(options.Help);
    parser.addOption(options.Version);
    parser.addPositionalArgument(
        Said(QT_TRANSLATE_NOOP("TrelmoCommandLine", "file")),
        Said(
            QT_TRANSLATE_NOOP("TrelmoCommandLine", "A point file to read at start, as Read does.")),
        Said(QT_TRANSLATE_NOOP("TrelmoCommandLine", "[file]")));
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(qt.Name);
        if (qt.TakesValue) option.setValueName("value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Qt's words for the terminal need an application object, which QCommandLineParser names
// the program after and Qt's translation is installed in: a core application (no display
// needed) stands for the one that would show the window, where none runs yet.
class TextApplication {
  public:
    TextApplication() {
        if (QCoreApplication::instance() != nullptr) return;
        core_.emplace({kProgramName});
        InstallQtTranslations(*QCoreApplication::instance());
    }

  private:
    std::optional<StandInApplication<QCoreApplication>> core_;
};

CommandLine UsageError(const QString& message) {
    return {
        false,
        kUsageErrorStatus,
        MessageLine(kProgramName, message.toStdString()) +
            Said(QT_TRANSLATE_NOOP("TrelmoCommandLine", "Try '%1 --help' for more information."))
                .arg(kProgramName)
                .toStdString() +
            "\n",
        {}};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QStringList withProgramName = arguments;
    withProgramName.prepend(kProgramName);
    const Options options;
    QCommandLineParser parser;
    SetUp(parser, options);
    if (!parser.parse(withProgramName)) {
        // Parsed again where Qt's translation is installed: the parser words its error as
        // it parses.
        const TextApplication text;
        QCommandLineParser again;
        SetUp(again, options);
        again.parse(withProgramName);
        return UsageError(again.errorText());
    }
    if (parser.isSet(options.Help)) {
        const TextApplication text;
        return {false, 0, parser.helpText().toStdString() + Said(kHelpNotes).toStdString(), {}};
    }
    if (parser.isSet(options.Version)) {
        return {false, 0, VersionLine(kProgramName), {}};
    }
    const QStringList files = parser.positionalArguments();
    // One window reads one file.
    if (files.size() > 1) {
        return UsageError(Said(QT_TRANSLATE_NOOP("TrelmoCommandLine", "unexpected argument '%1'"))
                              .arg(files.at(1)));
    }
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
