/*
 * Turns the command line into the settings of a run, a request for help or the version, or the
 * first usage error found. One pass over the arguments collects files and option values; the
 * checks that involve several options follow once all are known, so "--size" may come before
 * "--png". A refusal carries its English form beside the finished message, so that a caller can
 * fill in a translated form instead.
 */
#include "stats/stats_arguments.h"

#include <cctype>
#include <charconv>

namespace {

// One side of WxH: decimal digits only, 1 to kMaxPictureSide.
std::optional<int> PictureSide(std::string_view text) {
    int side = 0;
    // from_chars takes no leading space or "+" and reports a number too large for int as an error.
    // It stops at the first character that is no digit, so "80a" is caught by the end check; "-5"
    // parses and falls to the range check below.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    if (side < 1 || side > kMaxPictureSide) return {};
    return side;
}

bool ParseSize(std::string_view text, StatsArguments& arguments) {
    // Splits at the first lower-case x: "800x600" gives 800 and 600, while "1x2x3" leaves "2x3" as
    // the height and is refused.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    const auto width = PictureSide(text.substr(0, cross));
    const auto height = PictureSide(text.substr(cross + 1));
    if (!width || !height) return false;
    arguments.Width = *width;
    arguments.Height = *height;
    return true;
}

// "--png a.txt b.txt" reads like "--json a.txt b.txt" but would write the picture over the
// point file a.txt; a picture's or a sound's name must say what it is ("png", "wav").
bool EndsIn(std::string_view path, std::string_view extension) {
    // A bare ".png" has no name before the extension and is refused.
    if (path.size() <= extension.size()) return false;
    const std::string_view end = path.substr(path.size() - extension.size());
    for (std::size_t i = 0; i < extension.size(); ++i) {
        // The path alone is lowered, so "A.PNG" passes, but the extension must be handed in as
        // lower case.
        if (std::tolower(static_cast<unsigned char>(end[i])) != extension[i]) return false;
    }
    return true;
}

// The error of the form with its argument in place of "%1".
UsageError Refusal(const char* form, std::string_view argument = {}) {
    UsageError error{{}, form, std::string(argument)};
    error.Message = error.FilledIn(form);
    return error;
}

}  // namespace

std::variant<StatsArguments, HelpRequest, VersionRequest, UsageError> ParseStatsArguments(
    std::span<const char* const> args) {
    StatsArguments arguments;
    std::optional<std::string> size;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" counts as a file name, and after "--" so does every argument, "--json"
        // included.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            arguments.Files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once: errors further along are not looked for, while an earlier one has
        // already been returned.
        if (arg == "--help" || arg == "-h") return HelpRequest{};
        if (arg == "--version") return VersionRequest{};
        if (arg == "--json") {
            arguments.Json = true;
            continue;
        }
        // The options with a value take it as the next argument or after "=".
        const std::string_view name = arg.substr(0, arg.find('='));
        // "--json=1" ends here too, as the comparisons above want the whole argument.
        if (name != "--png" && name != "--size" && name != "--wav") {
            return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "unknown option %1"), arg);
        }
        std::string value;
        if (name.size() < arg.size()) {
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, and the loop then skips it:
            // "--png --json" makes "--json" the picture's name, which the .png check below does
            // not accept.
            value = args[++i];
        } else {
            return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "%1 needs a value"), name);
        }
        std::optional<std::string>& slot = name == "--png"   ? arguments.PngPath
                                           : name == "--wav" ? arguments.WavPath
                                                             : size;
        // A slot is filled by an accepted, non-empty value, so a second one is refused whichever
        // of the two spellings either used.
        if (slot) return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "%1 is given twice"), name);
        if (value.empty())
            return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "%1 needs a value"), name);
        slot = value;
    }

    if (arguments.Files.empty())
        return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "no point file given"));
    if (size && !arguments.PngPath)
        return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "--size needs --png"));
    // Without --size, Width and Height keep the values StatsArguments starts with.
    if (size && !ParseSize(*size, arguments)) {
        static_assert(kMaxPictureSide == 8192, "the message names the largest side");
        return Refusal(
            QT_TRANSLATE_NOOP("TrelmoStats", "--size takes WxH, each from 1 to 8192, not %1"),
            *size);
    }
    if (arguments.PngPath && !EndsIn(*arguments.PngPath, ".png")) {
        return Refusal(
            QT_TRANSLATE_NOOP("TrelmoStats", "the picture's name must end in .png, not %1"),
            *arguments.PngPath);
    }
    if (arguments.PngPath && arguments.Files.size() != 1) {
        return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "--png takes exactly one point file"));
    }
    if (arguments.WavPath && !EndsIn(*arguments.WavPath, ".wav")) {
        return Refusal(
            QT_TRANSLATE_NOOP("TrelmoStats", "the sound's name must end in .wav, not %1"),
            *arguments.WavPath);
    }
    if (arguments.WavPath && arguments.Files.size() != 1) {
        return Refusal(QT_TRANSLATE_NOOP("TrelmoStats", "--wav takes exactly one point file"));
    }
    return arguments;
}
