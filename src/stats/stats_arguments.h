#pragma once

#include <QtGlobal>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The program's name, as it names itself in its messages.
inline constexpr char kStatsProgramName[] = "trelmo-stats";

// What the command line of trelmo-stats asks for.
struct StatsArguments {
    bool Json = false;
    // The picture of the one input file goes here when set; the name ends in ".png", so
    // that a point file is never taken for it.
    std::optional<std::string> PngPath;
    // The sound of the one input file goes here when set, as a WAV file; the name ends in
    // ".wav", for the same reason.
    std::optional<std::string> WavPath;
    // The client area the picture is laid out on.
    int Width = 800;
    int Height = 561;
    std::vector<std::string> Files;
};

struct HelpRequest {};

struct VersionRequest {};

// A usage error's message, in English, and its form, in which "%1" stands for the
// argument, for a translation of the form to be filled in the same way.
struct UsageError {
    std::string Message;
    const char* Form = "";
    std::string Argument;

    // A form (Form or its translation) with the argument, as its bytes, in place of "%1".
    std::string FilledIn(std::string form) const {
        if (const auto at = form.find("%1"); at != std::string::npos) {
            form.replace(at, 2, Argument);
        }
        return form;
    }
};

// The largest picture side accepted: an 8K screen fits, and the picture stays within
// what an image can hold in memory.
inline constexpr int kMaxPictureSide = 8192;

inline constexpr std::string_view kStatsUsage = QT_TRANSLATE_NOOP(
    "TrelmoStats",
    "Usage: trelmo-stats [--json] [--png OUT.png] [--size WxH] [--wav OUT.wav] POINTFILE...\n"
    "       trelmo-stats --help | --version\n"
    "Reads each point file as Trelmo's Read does and writes its least-squares line and\n"
    "correlation, one block per file.\n"
    "\n"
    "  --json         one JSON object per file and line instead of the text block\n"
    "  --png OUT.png  with one point file: write the picture Calc draws to OUT.png\n"
    "                 (the name must end in .png)\n"
    "  --size WxH     the window's client area for the picture (default 800x561)\n"
    "  --wav OUT.wav  with one point file: write the sound of the set, its points from\n"
    "                 left to right and its line, to OUT.wav (the name must end in .wav)\n"
    "  --help         show this text\n"
    "  --version      show the version\n"
    "\n"
    "Exit status: 0 when every file was read and computed, 1 when any failed,\n"
    "2 for a usage error.\n");

// The arguments after the program name. File names are kept as the bytes given, since
// a point file's name need not be valid text. "--" ends the options.
std::variant<StatsArguments, HelpRequest, VersionRequest, UsageError> ParseStatsArguments(
    std::span<const char* const> args);
