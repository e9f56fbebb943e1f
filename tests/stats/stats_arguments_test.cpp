/*
 * Checks how a command line becomes one of four results: the options with the files, a request for
 * help, a request for the version, or a usage error. Each test hands a list of C strings, without
 * the program's name, to ParseStatsArguments and looks at which alternative the returned variant
 * holds. No process is started and no file is opened, so the names need not exist. The accepted
 * rows compare every option, defaults included; the refused rows ask only for some message, not
 * for its wording.
 */
#include "stats/stats_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Args = std::vector<const char*>;

std::string Joined(const Args& args) {
    std::string text;
    for (const char* a : args) text += std::string(a) + " ";
    return text;
}

// The rows cover both spellings of an option with a value, "--png o.png" and "--png=o.png",
// options between file names, and endings in capitals such as .PNG. Without --size the result is
// 800 by 561.
TEST(StatsArguments, GiveTheOptionsAndTheFilesInOrder) {
    struct Case {
        Args args;
        bool json;
        std::optional<std::string> png;
        int width, height;
        std::vector<std::string> files;
        // Last and with a default, so that rows without a sound can leave it out.
        std::optional<std::string> wav = {};
    };
    const Case cases[] = {
        {{"a.txt", "b.txt"}, false, {}, 800, 561, {"a.txt", "b.txt"}},
        {{"a.txt", "--json", "b.txt"}, true, {}, 800, 561, {"a.txt", "b.txt"}},
        {{"--png", "o.png", "a.txt"}, false, "o.png", 800, 561, {"a.txt"}},
        {{"--png", "/tmp/Class 3.PNG", "a.txt"}, false, "/tmp/Class 3.PNG", 800, 561, {"a.txt"}},
        {{"--size", "1280x720", "--png=o.png", "a.txt"}, false, "o.png", 1280, 720, {"a.txt"}},
        // Width first, then height; each side up to the limit.
        {{"--size=1x8192", "--png", "o.png", "--json", "a.txt"}, true, "o.png", 1, 8192, {"a.txt"}},
        // After "--", and for "-" alone, anything is a file name.
        {{"--", "--json", "-h"}, false, {}, 800, 561, {"--json", "-h"}},
        {{"-"}, false, {}, 800, 561, {"-"}},
        {{"--wav", "o.wav", "a.txt"}, false, {}, 800, 561, {"a.txt"}, "o.wav"},
        {{"--wav=Class 3.WAV", "--png", "o.png", "a.txt"},
         false,
         "o.png",
         800,
         561,
         {"a.txt"},
         "Class 3.WAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const auto parsed = ParseStatsArguments(c.args);
        // Null when the parser chose another alternative; the assertion then ends the test before
        // the pointer is used.
        const auto* a = std::get_if<StatsArguments>(&parsed);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Json, c.json);
        EXPECT_EQ(a->PngPath, c.png);
        EXPECT_EQ(a->Width, c.width);
        EXPECT_EQ(a->Height, c.height);
        EXPECT_EQ(a->Files, c.files);
        EXPECT_EQ(a->WavPath, c.wav);
    }
}

TEST(StatsArguments, RefuseWhatCannotBeMeantWithAMessage) {
    // Each row breaks one rule. A size is refused without a picture to apply it to, and its sides
    // must be whole numbers from 1 to 8192: 0, 8193 and -800 fail, as does 99999999999, which no
    // 32-bit integer holds. A bare ".png" or ".wav" has an ending but no name.
    const Args refused[] = {
        {},
        {"--json"},
        {"--verbose", "a.txt"},
        {"-j", "a.txt"},
        {"a.txt", "--png"},
        {"--png=", "a.txt"},
        // A point file in the picture's place would be overwritten.
        {"--png", "a.txt", "b.txt"},
        {"--png", ".png", "b.txt"},
        {"--png", "o.png", "a.txt", "b.txt"},
        {"--png", "o.png", "--png", "p.png", "a.txt"},
        {"--size", "800x561", "a.txt"},
        {"--png", "o.png", "--size", "800", "a.txt"},
        {"--png", "o.png", "--size", "0x561", "a.txt"},
        {"--png", "o.png", "--size", "8193x561", "a.txt"},
        {"--png", "o.png", "--size", "-800x561", "a.txt"},
        {"--png", "o.png", "--size", "800x561x2", "a.txt"},
        {"--png", "o.png", "--size", "99999999999x1", "a.txt"},
        {"--png", "o.png", "--size", " 800x561", "a.txt"},
        // The sound as the picture: its own name, one file, once.
        {"a.txt", "--wav"},
        {"--wav=", "a.txt"},
        {"--wav", "a.txt", "b.txt"},
        {"--wav", ".wav", "b.txt"},
        {"--wav", "o.png", "a.txt"},
        {"--wav", "o.wav", "a.txt", "b.txt"},
        {"--wav", "o.wav", "--wav", "p.wav", "a.txt"},
    };
    for (const Args& args : refused) {
        SCOPED_TRACE(Joined(args));
        const auto parsed = ParseStatsArguments(args);
        const auto* usage = std::get_if<UsageError>(&parsed);
        ASSERT_NE(usage, nullptr);
        EXPECT_FALSE(usage->Message.empty());
    }
}

TEST(StatsArguments, HelpWinsOverFilesInEitherSpelling) {
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(ParseStatsArguments(Args{"--help"})));
    EXPECT_TRUE(
        std::holds_alternative<HelpRequest>(ParseStatsArguments(Args{"a.txt", "-h", "--json"})));
}

TEST(StatsArguments, VersionWinsOverFilesUnlessAfterTheEndOfOptions) {
    EXPECT_TRUE(std::holds_alternative<VersionRequest>(ParseStatsArguments(Args{"--version"})));
    EXPECT_TRUE(std::holds_alternative<VersionRequest>(
        ParseStatsArguments(Args{"a.txt", "--version", "--json"})));
    // After "--" the same word is a file name, so the options alternative must come back.
    const auto parsed = ParseStatsArguments(Args{"--", "--version"});
    const auto* arguments = std::get_if<StatsArguments>(&parsed);
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments->Files, std::vector<std::string>{"--version"});
}

}  // namespace
