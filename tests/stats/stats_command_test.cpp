// trelmo-stats as people run it: the built program on real files, its output streams,
// exit status and picture.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>

#include "app/window/form1.h"
#include "core/errors.h"
#include "core/regression.h"
#include "core/set_sound.h"
#include "document/calc_picture.h"
#include "document/layout.h"
#include "document/plot_all_points.h"
#include "program/decimal_symbol.h"
#include "stats/strict_json.h"
#include "support/extended_attributes.h"
#include "support/form_waits.h"
#include "support/recorders.h"
#include "support/same_bits.h"
#include "support/temp_folder.h"
#include "system/point_file_io.h"

namespace {

// A status of -1 means the program did not start or did not exit by itself. An exit status read
// with WEXITSTATUS lies in 0..255, so -1 can't be mistaken for one.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The pointers lead into the strings' own buffers, as posix_spawn wants them: char*, with a null
// pointer at the end. The caller must keep the vector alive and unchanged while they are in use,
// since adding a string may move the others.
std::vector<char*> NullEnded(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program to its end, its arguments the exact bytes given (a file name need not
// be UTF-8), in workingFolder when one is given; the environment is this test's unless
// one is given, and standard output goes to outputFile when one is given.
CommandRun RunStatsCommand(
    const std::vector<std::string>& args,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const std::string& outputFile = {}, const std::string& workingFolder = {}) {
    // The output goes to files rather than pipes, so the child can write as much as it likes while
    // this process does nothing but wait for its end.
    const TempFolder streams;
    const std::string out = outputFile.empty() ? streams / "out" : outputFile;
    const std::string err = streams / "err";
    // By convention the first argument is the program itself; the caller's arguments follow as raw
    // bytes and pass through no QString, which could not hold bytes that are not UTF-8.
    std::vector<std::string> argStrings{TRELMO_STATS_EXE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> variables;
    for (const QString& variable : environment.toStringList()) {
        variables.push_back(variable.toStdString());
    }
    // Both lists must be complete here: the pointer arrays refer to their strings from now until
    // the spawn.
    const std::vector<char*> argv = NullEnded(argStrings);
    const std::vector<char*> envp = NullEnded(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is empty, so a program that tried to read it would meet the end of the file
    // at once instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added. The output files are thus opened before the
    // change of folder, and a relative outputFile still counts from this test's folder. The
    // program itself is looked up after the change, so TRELMO_STATS_EXE must be an absolute path
    // when a workingFolder is given.
    if (!workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    }
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, TRELMO_STATS_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    CommandRun run;
    // posix_spawn returns the error number itself and need not set errno, hence strerror of the
    // result.
    if (spawned != 0) {
        ADD_FAILURE() << "trelmo-stats did not start: " << std::strerror(spawned);
        return run;
    }
    int status = 0;
    // WIFEXITED is false for a program ended by a signal. That fails the test here, with what the
    // program had written to its error stream, and leaves the status at -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        ADD_FAILURE() << "trelmo-stats did not end normally (wait status " << status
                      << "): " << ReadBytes(err);
        return run;
    }
    run.status = WEXITSTATUS(status);
    // Output sent elsewhere is not read back, and run.out stays empty: /dev/full, for one, would
    // give zero bytes without end.
    if (outputFile.empty()) run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    return run;
}

// The picture as the program writes it: the client area in 8-bit RGB.
QImage RgbOf(const QImage& image, int width, int height) {
    // The crop drops whatever the image holds beyond the client area, and the common format lets
    // two images be compared with ==, whatever format each was painted or loaded in.
    return image.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB888);
}

// The JSON number of key as written, untouched by any parser's rounding.
std::string NumberText(const std::string& line, const std::string& key) {
    // The match refers into line, so the group is copied out before returning. The quotes around
    // the key keep "r" from finding "r2", and the value runs to the next comma or brace:
    // {"slope":1.5,"n":3} gives 1.5 for slope. A missing key gives an empty string. The key goes
    // into the pattern as it is, so it must hold no regex characters.
    std::smatch match;
    const std::regex pattern("\"" + key + "\":([^,}]*)");
    return std::regex_search(line, match, pattern) ? match[1].str() : "";
}

// Splits at line ends and insists that the last line has one. For "a\nb\n", start moves 0, 2, 4
// and ends at the text's size; for "a\nb" it stops at 2 of 3, which fails the test and leaves "b"
// out. An empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the output ends without a line end";
    return lines;
}

// GoogleTest builds a new fixture for every test, so each starts with a folder of its own and file
// names may repeat between tests.
class StatsCommandTest : public ::testing::Test {
  protected:
    // Stores points as a point file in the test's folder and gives its path.
    std::string PointFile(const std::string& name, const PointList& points) {
        StorePointFile(folder / name, points);
        return folder / name;
    }
    // Stores the bytes untouched, for malformed files and tables that StorePointFile would not
    // write.
    std::string RawFile(const std::string& name, const std::string& bytes) {
        WriteBytes(folder / name, bytes);
        return folder / name;
    }

    TempFolder folder;
};

// The means are 20 and 33.333, the sums of squares 200 for x and 466.67 for y, and the sum of
// products 300. So the slope is 300 / 200 = 1.5, the intercept 33.333 - 30 = 3.3333, r = 300 /
// sqrt(200 * 466.67) = 0.98198 and its square 0.96429. Many expected texts below rest on these
// numbers.
const PointList kExample = {{10, 20}, {20, 30}, {30, 50}};

TEST_F(StatsCommandTest, WritesTheLineAndTheCaptionOfEachFile) {
    struct Case {
        PointList points;
        const char* equation;
        const char* caption;
    };
    // The cases cover a positive and a negative slope, an intercept of either sign, and a
    // correlation at 0, 1 and -1. A slope of 1 is still written out, as "1 x".
    const Case cases[] = {
        {kExample, "y = 1.5 x + 3.3333", "相関係数 = 0.98198    決定係数 = 0.96429"},
        // A symmetric set: a horizontal line and no correlation, without any error.
        {{{0, 0}, {100, 0}, {50, 100}}, "y = 0 x + 33.333", "相関係数 = 0    決定係数 = 0"},
        {{{0, 5}, {10, 25}, {40, 85}}, "y = 2 x + 5", "相関係数 = 1    決定係数 = 1"},
        {{{0, 90}, {30, 30}, {40, 10}}, "y = -2 x + 90", "相関係数 = -1    決定係数 = 1"},
        {{{10, 0}, {20, 10}, {30, 20}}, "y = 1 x - 10", "相関係数 = 1    決定係数 = 1"},
    };
    std::vector<std::string> files;
    std::string expected;
    // One run takes the whole set of files, so the expected text also fixes the order of the
    // reports: that of the arguments, three lines to a file, with the path as it was passed.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        files.push_back(PointFile("set" + std::to_string(i) + ".txt", cases[i].points));
        expected += files.back() + ": n = " + std::to_string(cases[i].points.size()) + "\n" +
                    cases[i].equation + "\n" + cases[i].caption + "\n";
    }
    const CommandRun run = RunStatsCommand(files);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

TEST_F(StatsCommandTest, AFailedFileIsReportedAndTheOthersStillAre) {
    const std::string good = PointFile("good.txt", kExample);
    // The second number of the first point is "2O", with the letter O in place of a zero.
    const std::string malformed = RawFile("malformed.txt", "2\r\n10   2O\r\n30   40\r\n");
    // This set and the next have no spread in x, so no line can be fitted. The files are well
    // formed: the error comes from the calculation, not from the reading.
    const std::string single = PointFile("single.txt", {{50, 50}});
    const std::string upright = PointFile("upright.txt", {{40, 10}, {40, 90}});
    const std::string missing = folder / "missing.txt";
    const std::string good2 = PointFile("good2.txt", {{0, 90}, {30, 30}, {40, 10}});

    // Good files stand first and last, so the run must go on after four failures in a row, and the
    // status must stay 1 although the last file succeeds.
    const CommandRun text = RunStatsCommand({good, malformed, single, upright, missing, good2});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out,
              good + ": n = 3\ny = 1.5 x + 3.3333\n相関係数 = 0.98198    決定係数 = 0.96429\n" +
                  good2 + ": n = 3\ny = -2 x + 90\n相関係数 = -1    決定係数 = 1\n");
    EXPECT_EQ(text.err, malformed + ": 入力値が数値ではありません\n" + single +
                            ": 不正な浮動小数点数演算命令\n" + upright +
                            ": 不正な浮動小数点数演算命令\n" + missing +
                            ": ファイルが見つかりません\n");

    // With --json a failed file also gets a line on standard output, so the lines match the files
    // one for one; the messages on the error stream are the same as in text mode.
    const CommandRun json = RunStatsCommand({"--json", good, malformed, single, missing, good2});
    EXPECT_EQ(json.status, 1);
    const auto lines = Lines(json.out);
    ASSERT_EQ(lines.size(), 5u);
    // A null entry marks a file that succeeds; the entries run parallel to files below.
    const char* errors[] = {nullptr, "入力値が数値ではありません", "不正な浮動小数点数演算命令",
                            "ファイルが見つかりません", nullptr};
    const std::string files[] = {good, malformed, single, missing, good2};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(lines[i])).object();
        EXPECT_EQ(object.value("file").toString().toStdString(), files[i]);
        if (errors[i]) {
            EXPECT_EQ(object.keys(), (QStringList{"error", "file"}));
            EXPECT_EQ(object.value("error").toString().toStdString(), errors[i]);
        } else {
            // QJsonObject gives its keys sorted, so this checks which keys there are, not the
            // order in which the program writes them.
            EXPECT_EQ(object.keys(),
                      (QStringList{"caption", "file", "intercept", "n", "r", "r2", "slope"}));
            EXPECT_EQ(object.value("n").toInt(), 3);
        }
    }
    EXPECT_EQ(json.err, malformed + ": 入力値が数値ではありません\n" + single +
                            ": 不正な浮動小数点数演算命令\n" + missing +
                            ": ファイルが見つかりません\n");
}

TEST_F(StatsCommandTest, SpreadsheetFilesAreReadAsTablesByTheirNames) {
    // One file joins several traits: an extension in capitals, a byte order mark, a heading row
    // that is not ASCII, and semicolons between the cells.
    const std::string csv =
        RawFile("class.CSV", "\xEF\xBB\xBF数学;理科\r\n10;20\r\n20;30\r\n30;50\r\n");
    // The last row has no line end and must still count, as n = 3 below shows.
    const std::string tsv = RawFile("class.tsv", "x\ty\n10\t20\n20\t30\n30\t50");
    // The same rows in a file of another name are no point file.
    const std::string txt = RawFile("class.txt", "x\ty\n10\t20\n20\t30\n30\t50");
    const std::string bad = RawFile("bad.csv", "x,y\n10,20\n62.5,30\n");
    const CommandRun run = RunStatsCommand({csv, tsv, txt, bad});
    EXPECT_EQ(run.status, 1);
    const std::string result =
        ": n = 3\ny = 1.5 x + 3.3333\n相関係数 = 0.98198    決定係数 = 0.96429\n";
    EXPECT_EQ(run.out, csv + result + tsv + result);
    EXPECT_EQ(run.err,
              txt + ": 入力値が数値ではありません\n" + bad + ": 3 行目の値が整数ではありません\n");
}

TEST_F(StatsCommandTest, HelpAndUsageErrorsFollowTheUsersLanguage) {
    QProcessEnvironment japanese = QProcessEnvironment::systemEnvironment();
    // Both variables are set, so the result does not depend on the language of the machine that
    // runs the test.
    japanese.insert("LANG", "ja_JP.UTF-8");
    japanese.insert("LANGUAGE", "ja_JP:ja");
    const CommandRun help = RunStatsCommand({"--help"}, japanese);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("使い方: trelmo-stats [--json] [--png OUT.png]")) << help.out;
    // A name that is no valid text is said as the bytes given, in either language.
    const CommandRun wrong = RunStatsCommand({"--png", "\xff.bmp", "a.txt"}, japanese);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.starts_with(
        "trelmo-stats: 図の名前は .png で終わる必要があります。\xff.bmp は使えません\n使い方: "))
        << wrong.err;
    // LANG stays Japanese in this copy and LANGUAGE alone changes, so the English text shows that
    // the first entry of LANGUAGE decides.
    QProcessEnvironment english = japanese;
    english.insert("LANGUAGE", "en_US:ja");
    const CommandRun unknown = RunStatsCommand({"--bogus"}, english);
    EXPECT_TRUE(unknown.err.starts_with("trelmo-stats: unknown option --bogus\nUsage: "))
        << unknown.err;
}

TEST_F(StatsCommandTest, JsonNumbersReadBackToTheComputedExtendedValues) {
    // Values over the whole 32-bit range, so that no result is short in decimal.
    std::mt19937 random(7);
    // The fixed seed gives the same sets on every run with the same C++ library, so a failure can
    // be repeated.
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::vector<std::string> files;
    std::vector<Regression> expected;
    for (int set = 0; set < 4; ++set) {
        // The sets have 1000, 9, 16 and 23 points.
        PointList points(set == 0 ? 1000 : 2 + set * 7);
        for (Point& p : points) p = {any(random), any(random)};
        files.push_back(PointFile("random" + std::to_string(set) + ".txt", points));
        // The expected values come from the same core routine, called in this process. What is
        // tested is that they survive the way through decimal text, not the arithmetic.
        expected.push_back(CalcRegression(points));
    }
    files.push_back(PointFile("example.txt", kExample));
    expected.push_back(CalcRegression(kExample));

    // The lambda is called on the spot, to put --json in front of the file names.
    const CommandRun run = RunStatsCommand([&] {
        std::vector<std::string> args{"--json"};
        args.insert(args.end(), files.begin(), files.end());
        return args;
    }());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), files.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // strtold on the number's own text keeps the full long double. Qt's JSON reader would
        // round it to a double, and the comparison of bits below would fail.
        const auto read = [&](const char* key) {
            const std::string text = NumberText(lines[i], key);
            EXPECT_FALSE(text.empty()) << key;
            return std::strtold(text.c_str(), nullptr);
        };
        const long double r = expected[i].Correlation;
        EXPECT_TRUE(SameBits(read("slope"), expected[i].Slope));
        EXPECT_TRUE(SameBits(read("intercept"), expected[i].Intercept));
        EXPECT_TRUE(SameBits(read("r"), r));
        // r2 must be the square taken in long double of the unrounded r, down to the last bit.
        EXPECT_TRUE(SameBits(read("r2"), r * r));
    }
    // The example was added last, so its caption is in the last line.
    EXPECT_NE(lines.back().find(R"("caption":"相関係数 = 0.98198    決定係数 = 0.96429")"),
              std::string::npos);
}

TEST_F(StatsCommandTest, TextFollowsTheLocalesDecimalSymbolAndJsonNumbersDoNot) {
    const std::string file = PointFile("example.txt", kExample);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so nothing else in the environment can
    // bring the point back.
    environment.insert("LC_ALL", "de_DE.UTF-8");

    const CommandRun text = RunStatsCommand({file}, environment);
    EXPECT_EQ(text.out,
              file + ": n = 3\ny = 1,5 x + 3,3333\n相関係数 = 0,98198    決定係数 = 0,96429\n");
    const CommandRun json = RunStatsCommand({"--json", file}, environment);
    // A comma would also break the JSON itself: NumberText would stop at it and give "1".
    EXPECT_EQ(NumberText(json.out, "slope"), "1.5");
    // The caption is text for people, so it keeps the locale's comma even inside the JSON line.
    EXPECT_NE(json.out.find(R"("caption":"相関係数 = 0,98198    決定係数 = 0,96429")"),
              std::string::npos);
}

// A script finds each file by the name reported for it: the text and the error lines
// give the name's exact bytes, the JSON line every character of it, also a byte order
// mark at its start; bytes that are not UTF-8 become U+FFFD there.
TEST_F(StatsCommandTest, NamesEveryFileAsItWasGiven) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string name;
        std::string jsonName;
    };
    const Case cases[] = {
        {"points.txt", "points.txt"},
        {"ファイル.txt", "ファイル.txt"},
        {bom + "points.txt", bom + "points.txt"},
        {bom + bom + "two.txt", bom + bom + "two.txt"},
        {"caf\xE9.txt", "caf" + bad + ".txt"},
        {bom + "caf\xE9.txt", bom + "caf" + bad + ".txt"},
    };
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jsonName);
        PointFile(c.name, kExample);
        const std::string missing = c.name + ".missing";
        // The run takes place inside the folder with bare names. With a full path in front, a byte
        // order mark would not stand at the start of the argument, which is the case to be tested.
        const CommandRun text = RunStatsCommand({c.name, missing}, environment, {}, folder.Path());
        EXPECT_EQ(text.status, 1);
        EXPECT_EQ(
            text.out,
            c.name + ": n = 3\ny = 1.5 x + 3.3333\n相関係数 = 0.98198    決定係数 = 0.96429\n");
        EXPECT_EQ(text.err, missing + ": ファイルが見つかりません\n");

        const CommandRun json =
            RunStatsCommand({"--json", c.name, missing}, environment, {}, folder.Path());
        EXPECT_EQ(json.status, 1);
        const auto lines = Lines(json.out);
        ASSERT_EQ(lines.size(), 2u);
        // The name that fails must be written by the same rules as the one that succeeds, so both
        // lines are checked.
        const std::string jsonNames[] = {c.jsonName, c.jsonName + ".missing"};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(IsStrictJson(lines[i])) << lines[i];
            // Qt's JSON reader drops a byte order mark that starts a string, as fromUtf8
            // does: the line's own bytes are compared.
            EXPECT_TRUE(lines[i].starts_with("{\"file\":\"" + jsonNames[i] + "\",")) << lines[i];
        }
    }
}

// A file name can hold every control character but NUL; each is escaped, and every line
// stays JSON that a strict reader takes.
TEST_F(StatsCommandTest, JsonLinesStayValidForControlCharactersInNames) {
    std::vector<std::string> args{"--json"};
    for (int byte = 0x01; byte < 0x20; ++byte) {
        // The bytes 0x01 to 0x1F make 31 files, whose names differ in that one byte.
        args.push_back(PointFile("control" + std::string(1, char(byte)) + ".txt", kExample));
    }
    const CommandRun run = RunStatsCommand(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    // The first argument is the option, so 31 lines are due. A line feed left raw in its file's
    // name would split that line in two and make 32.
    ASSERT_EQ(lines.size(), args.size() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("control byte " + std::to_string(i + 1));
        ASSERT_TRUE(IsStrictJson(lines[i])) << lines[i];
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(lines[i])).object();
        // File i stands at args[i + 1], after the option, and holds the control byte i + 1.
        EXPECT_EQ(object.value("file").toString().toStdString(), args[i + 1]);
        EXPECT_EQ(object.value("n").toInt(), 3);
    }
}

TEST_F(StatsCommandTest, OutputThatCannotBeWrittenIsAFailure) {
    const std::string file = PointFile("example.txt", kExample);
    // On Linux /dev/full opens normally and refuses every write with "no space left on device", so
    // the failure appears when the report is written, not when the program starts.
    const CommandRun run =
        RunStatsCommand({file}, QProcessEnvironment::systemEnvironment(), "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "trelmo-stats: standard output: ディスクがいっぱいです\n");
}

TEST_F(StatsCommandTest, UsageErrorsShowTheUsageAndHelpShowsItToo) {
    const std::string file = PointFile("example.txt", kExample);
    const std::string other = PointFile("other.txt", kExample);
    // In turn: no file at all, an option that does not exist, one picture for two files, a size
    // without a picture, and a forgotten picture name, so that a point file stands where OUT.png
    // belongs.
    const std::vector<std::vector<std::string>> refused = {{},
                                                           {"--colour", file},
                                                           {"--png", "a.png", file, file},
                                                           {"--size", "10x10", file},
                                                           {"--png", file, other}};
    for (const auto& args : refused) {
        const CommandRun run = RunStatsCommand(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("trelmo-stats: ")) << run.err;
        EXPECT_NE(run.err.find("\nUsage: trelmo-stats "), std::string::npos) << run.err;
    }
    // Nothing is written, least of all over the point file.
    EXPECT_TRUE(folder.Names() == (std::vector<std::string>{"example.txt", "other.txt"}));
    // The bytes show the point file format too: the count, then a point to a line with three
    // spaces between the numbers, and CR LF after each line.
    EXPECT_EQ(ReadBytes(file), "3\r\n10   20\r\n20   30\r\n30   50\r\n");

    const CommandRun help = RunStatsCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: trelmo-stats ")) << help.out;
    EXPECT_EQ(help.err, "");
}

// The picture: the same routines on a canvas of the asked size, the window's canvas
// after Read and Calc, and no display needed for either.
class StatsPictureTest : public StatsCommandTest {
  protected:
    // A missing or unreadable file gives a null image of size 0 x 0, so a picture that was not
    // written fails the comparisons.
    QImage Png() const { return QImage(QString::fromStdString(folder / "out.png")); }

    // What the window does for a file: GO lays out, Read draws the markers, Calc the rest.
    static QImage CanvasPicture(const PointList& points, int width, int height) {
        // LayOutPlot fills in the geometry that the two drawing calls use, so it has to come
        // first.
        Canvas canvas(width, height);
        PlotGeometry g;
        LayOutPlot(canvas, g);
        PlotAllPoints(canvas, g, points);
        // A set without a line makes DrawCalcPicture throw. What is on the canvas by then stays
        // and is the expected picture, as the program writes one in that case too, with status 1.
        try {
            DrawCalcPicture(canvas, g, points, SystemDecimalSymbol());
        } catch (const RealError&) {
        }
        return RgbOf(canvas.Image(), width, height);
    }
};

// Off the square, at the ends of the 32-bit range, and a set without a line.
const PointList kFarPoints = {{-2147483647 - 1, 5}, {2147483647, 90}, {50, 50}, {60, -7}};
// Both points have x = 20, so no line can be fitted, though the markers can still be drawn.
const PointList kNoLine = {{20, 20}, {20, 70}};

TEST_F(StatsPictureTest, IsCalcsPictureOnACanvasOfTheAskedSize) {
    struct Case {
        const PointList* points;
        int width, height;
        int status;
    };
    const Case cases[] = {{&kExample, 800, 561, 0}, {&kExample, 1280, 720, 0},
                          {&kExample, 561, 800, 0}, {&kFarPoints, 1000, 700, 0},
                          {&kExample, 30, 20, 0},   {&kNoLine, 640, 480, 1}};
    const std::string file = folder / "points.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Every case stores its points over the same file and has its picture written to the same
        // out.png.
        StorePointFile(file, *c.points);
        std::vector<std::string> args{"--png", folder / "out.png", file};
        // The default size is the one the window has on the reference screen.
        if (c.width != 800 || c.height != 561) {
            // Without --size the program has to come to 800 x 561 by itself, which the first case
            // checks.
            args.insert(args.begin(),
                        {"--size", std::to_string(c.width) + "x" + std::to_string(c.height)});
        }
        const CommandRun run = RunStatsCommand(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        const QImage png = Png();
        ASSERT_EQ(png.size(), QSize(c.width, c.height));
        EXPECT_TRUE(RgbOf(png, c.width, c.height) == CanvasPicture(*c.points, c.width, c.height));
    }
}

TEST_F(StatsPictureTest, IsTheWindowsCanvasAfterReadAndCalcOfTheSameFile) {
    for (const PointList* points : {&kExample, &kFarPoints, &kNoLine}) {
        const std::string file = PointFile("points.txt", *points);
        // The host inside the form keeps pointers to messages and dialogs, so both are declared
        // before the form and outlive it.
        std::vector<std::string> messages;
        ScriptedFileChooser::Script dialogs;
        // The scripted chooser gives this file when Read asks for one, so no real dialog opens.
        dialogs.answers.push_back(file);
        TForm1 form(std::make_unique<RecordingHost>(&messages, &dialogs));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.GOButton, Qt::LeftButton);
        QTest::mouseClick(form.RdButton, Qt::LeftButton);
        // Reading may go on after the click has returned; Calc must not be clicked before the
        // points are in.
        ASSERT_TRUE(WaitForReadEnd(form));
        QTest::mouseClick(form.CalcButton, Qt::LeftButton);
        // The window manager and the screen decide the window's size, so it is taken from the form
        // and handed to the program.
        const int width = form.FormCanvas().ClientWidth();
        const int height = form.FormCanvas().ClientHeight();
        ASSERT_GT(width, height) << "the screen is wide";

        const CommandRun run =
            RunStatsCommand({"--png", folder / "out.png", "--size",
                             std::to_string(width) + "x" + std::to_string(height), file});
        SCOPED_TRACE(run.out + run.err);
        // The same error as the window's, with the file's name in front.
        EXPECT_EQ(run.status, messages.empty() ? 0 : 1);
        // For a set without a line the window shows a message where the program writes an error
        // line; the texts must agree.
        EXPECT_EQ(run.err, messages.empty() ? "" : file + ": " + messages.front() + "\n");
        EXPECT_TRUE(RgbOf(Png(), width, height) == RgbOf(form.FormCanvas().Image(), width, height));
    }
}

TEST_F(StatsPictureTest, NeedsNoDisplay) {
    const std::string file = PointFile("points.txt", kExample);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform variable goes too: left in place, it could ask for a platform that works
    // without a display and hide a dependence on one.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    const CommandRun run = RunStatsCommand({"--png", folder / "out.png", file}, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(RgbOf(Png(), 800, 561) == CanvasPicture(kExample, 800, 561));
}

// An environment that names a display platform where there is no display still gets its
// picture: painting is always offscreen.
TEST_F(StatsPictureTest, NeedsNoDisplayWhateverPlatformTheEnvironmentNames) {
    const std::string file = PointFile("points.txt", kExample);
    for (const char* platform : {"xcb", "wayland", "wayland;xcb"}) {
        SCOPED_TRACE(platform);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", platform);
        // The picture of the platform before must not pass for this one's.
        std::filesystem::remove(folder / "out.png");
        const CommandRun run = RunStatsCommand({"--png", folder / "out.png", file}, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // These eight bytes are the signature that every PNG file starts with.
        EXPECT_TRUE(ReadBytes(folder / "out.png").starts_with("\x89PNG\r\n\x1a\n"));
        EXPECT_TRUE(RgbOf(Png(), 800, 561) == CanvasPicture(kExample, 800, 561));
    }
}

TEST_F(StatsPictureTest, AFileThatCannotBeReadLeavesAnEarlierPictureAlone) {
    // The file promises one point, but "$G" is not a number, so reading fails before there is
    // anything to draw.
    const std::string malformed = RawFile("malformed.txt", "1\r\n$G   1\r\n");
    WriteBytes(folder / "out.png", "an earlier picture");
    const CommandRun run = RunStatsCommand({"--png", folder / "out.png", malformed});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, malformed + ": 入力値が数値ではありません\n");
    // The old content is still whole, so the program did not empty the output file before it had
    // read the points.
    EXPECT_EQ(ReadBytes(folder / "out.png"), "an earlier picture");
}

TEST_F(StatsPictureTest, APictureThatCannotBeWrittenIsAFailureAfterTheReport) {
    const std::string file = PointFile("points.txt", kExample);
    // The folder does not exist, so the picture can't be created, though the points and the
    // calculation are good.
    const std::string out = folder / "no-such-folder/out.png";
    const CommandRun run = RunStatsCommand({"--json", "--png", out, file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(NumberText(run.out, "slope"), "1.5");
    // The message names the picture, not the point file, since the picture is what failed.
    EXPECT_EQ(run.err, out + ": 不正なファイル名です\n");
}

// The sound: the core's rendering of the file's points and its line, as a WAV file that
// another program reads; a set without a line plays its points alone.
TEST_F(StatsCommandTest, TheSoundIsTheSetsPointsAndLineAsAWavFile) {
    const std::string out = folder / "out.wav";
    for (const PointList* points : {&kExample, &kFarPoints, &kNoLine}) {
        const std::string file = PointFile("points.txt", *points);
        std::filesystem::remove(out);
        const CommandRun run = RunStatsCommand({"--wav", out, file});
        SCOPED_TRACE(run.out + run.err);
        // Stays empty when CalcRegression throws, and the expected sound then has the points
        // without a line.
        std::optional<SoundLine> line;
        try {
            const Regression r = CalcRegression(*points);
            // The long double results are narrowed to double before rendering; the comparison of
            // bytes holds only if the program passes on the same values.
            line = SoundLine{static_cast<double>(r.Slope), static_cast<double>(r.Intercept)};
        } catch (const RealError&) {
        }
        // A set without a line still gets its sound file, but the run counts as failed, as it does
        // with a picture.
        EXPECT_EQ(run.status, points == &kNoLine ? 1 : 0);
        const std::vector<std::uint8_t> expected = WaveFileBytes(RenderSetSound(*points, line));
        EXPECT_EQ(ReadBytes(out), std::string(expected.begin(), expected.end()));

        // Python's own reader takes it: 16-bit stereo at 44.1 kHz, as long as it should be.
        QProcess python;
        python.start("python3", {"-c",
                                 "import sys, wave\n"
                                 "w = wave.open(sys.argv[1])\n"
                                 "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), "
                                 "w.getnframes())",
                                 QString::fromStdString(out)});
        // This also fails when python3 can't be started, so the test needs it on the PATH.
        ASSERT_TRUE(python.waitForFinished(30000));
        // A frame is 4 bytes, two channels of two bytes, and the 44 bytes of header count as 11
        // frames. A file of 176444 bytes gives 44111 - 11 = 44100 frames, one second.
        EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(),
                  "2 2 44100 " + std::to_string(expected.size() / 4 - 11));
    }
}

}  // namespace

TEST_F(StatsPictureTest, WritingOverASharedPictureKeepsWhoMayUseItAndItsTags) {
    // Not every file system stores access lists and user attributes; where the folder's does not,
    // the test is skipped with the reason.
    const std::string why = WhyNoAclsOrUserAttributes(folder.Path());
    if (!why.empty()) GTEST_SKIP() << why;
    const std::string file = folder / "points.txt";
    StorePointFile(file, kExample);
    const std::string png = folder / "out.png";
    WriteBytes(png, "an older picture");
    // The access list as it is before the run, to be compared with the one found afterwards.
    const auto acl = ShareWithAPupil(png);
    ASSERT_TRUE(acl.has_value());

    const CommandRun run = RunStatsCommand({"--png", png, file});
    EXPECT_EQ(run.status, 0) << run.err;
    // The older content was plain text, which does not load as an image, so a valid picture shows
    // that it was replaced.
    EXPECT_FALSE(Png().isNull());
    // A program that writes a new file and renames it over the old one loses both the access list
    // and the attributes unless it carries them over.
    EXPECT_EQ(AclOf(png), acl);
    EXPECT_EQ(AttributeOf(png, "user.lesson"), "week 3");
}
