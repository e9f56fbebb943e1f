// The trelmo-stats front and the full program it hands over to: a run the front leaves to
// trelmo-stats-qt gives exactly what trelmo-stats-qt gives, and the front says so in one
// line where the full program is missing.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/point_file_io.h"
#include "support/temp_folder.h"

namespace {

// Starts two command-line programs as child processes and compares what they leave behind.
// RunProgram gathers exit status, standard output and standard error into one value whose
// defaulted equality covers all three, so a single EXPECT_EQ compares whole runs. The fixture
// stores a three-point file before each test as common input. Some tests run both programs on
// equal arguments, while others copy them into the test's folder to control what lies beside the
// front.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
    friend bool operator==(const CommandRun&, const CommandRun&) = default;
};

CommandRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::pair<QString, QString>>& variables) {
    // Starts empty instead of from the tester's own environment, so a LANG or LC_ALL set in the
    // shell cannot change a result.
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [name, value] : variables) environment.insert(name, value);
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), list);
    CommandRun run;
    // The wait is also false when the program cannot be started or is still running after 60
    // seconds. The failure does not stop the test: the caller gets status -1 and empty texts, so
    // two such runs compare equal, yet the test is already marked failed.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program << " did not end normally";
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StatsHandover : public ::testing::Test {
  protected:
    void SetUp() override {
        // r = 0.98198: the caption shows the decimal symbol.
        StorePointFile(folder_ / "points.txt", PointList{{1, 2}, {2, 3}, {4, 4}});
    }
    std::string Points() const { return folder_ / "points.txt"; }

    TempFolder folder_;
};

TEST_F(StatsHandover, FrontGivesWhatTheFullProgramGivesInEveryLocale) {
    // LC_ALL outranks LC_NUMERIC, which outranks LANG; the fourth and sixth sets give variables
    // that disagree, so the order of precedence counts.
    const std::vector<std::pair<QString, QString>> environments[] = {
        {},
        {{"LANG", "C.UTF-8"}},
        {{"LC_ALL", "de_DE.UTF-8"}},
        {{"LC_NUMERIC", "fr_FR@euro"}, {"LANG", "C"}},
        {{"LANG", "en_US.UTF-8"}},
        {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}},
    };
    // Never created, so the JSON run also compares how both programs treat an unreadable file.
    const std::string missing = folder_ / "missing.txt";
    for (const auto& variables : environments) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{Points()}, {"--json", Points(), missing}}) {
            const CommandRun front = RunProgram(TRELMO_STATS_EXE, args, variables);
            const CommandRun full = RunProgram(TRELMO_STATS_QT_EXE, args, variables);
            EXPECT_EQ(front, full) << front.out << front.err;
        }
    }
}

TEST_F(StatsHandover, DecimalCommaLocaleGivesTheComma) {
    const CommandRun run = RunProgram(TRELMO_STATS_EXE, {Points()}, {{"LC_ALL", "de_DE.UTF-8"}});
    EXPECT_EQ(run.status, 0) << run.err;
    // The means are 7/3 and 3, the sums of squares 14/3 and 2, and the sum of products 3, so r = 3
    // / sqrt(28/3) = 0.98198.
    EXPECT_NE(run.out.find("0,98198"), std::string::npos) << run.out;
    const CommandRun plain = RunProgram(TRELMO_STATS_EXE, {Points()}, {{"LANG", "C.UTF-8"}});
    EXPECT_NE(plain.out.find("0.98198"), std::string::npos) << plain.out;
}

TEST_F(StatsHandover, PngIsWrittenAsTheFullProgramWritesIt) {
    const std::string fromFront = folder_ / "front.png";
    const std::string fromFull = folder_ / "full.png";
    const CommandRun front = RunProgram(TRELMO_STATS_EXE, {"--png", fromFront, Points()}, {});
    const CommandRun full = RunProgram(TRELMO_STATS_QT_EXE, {"--png", fromFull, Points()}, {});
    // The two runs are given different output names, so this holds only while neither program
    // prints the name.
    EXPECT_EQ(front, full);
    const std::string png = Contents(fromFront);
    // Two missing files would compare equal below; the signature check rules that out.
    EXPECT_TRUE(png.starts_with("\x89PNG\r\n")) << png.size();
    EXPECT_EQ(png, Contents(fromFull));
}

// The front alone: text in the C locale still runs, everything else fails in one line.
TEST_F(StatsHandover, MissingFullProgramIsOneClearLine) {
    const std::string lone = folder_ / "trelmo-stats";
    std::filesystem::copy_file(TRELMO_STATS_EXE, lone);
    EXPECT_EQ(RunProgram(lone, {Points()}, {{"LANG", "C"}}),
              RunProgram(TRELMO_STATS_EXE, {Points()}, {}));

    const std::string png = folder_ / "out.png";
    // The first element spells out its type because the loop deduces the list's type from it; the
    // bare braces after it could not supply one.
    for (const auto& [args, variables] :
         {std::pair<std::vector<std::string>, std::vector<std::pair<QString, QString>>>{
              {Points()}, {{"LC_ALL", "de_DE.UTF-8"}}},
          {{"--png", png, Points()}, {}}}) {
        const CommandRun run = RunProgram(lone, args, variables);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("trelmo-stats: trelmo-stats-qt ")) << run.err;
        // The first newline must be the last character. Empty text would pass here too, since npos
        // equals size() - 1 for size 0, so the prefix check above is needed.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

// Installed, the full program lies in libexec/trelmo beside bin/.
TEST_F(StatsHandover, InstalledFrontFindsTheFullProgramInLibexec) {
    std::filesystem::create_directories(folder_.Path() / "bin");
    std::filesystem::create_directories(folder_.Path() / "libexec" / "trelmo");
    const std::string front = folder_ / "bin/trelmo-stats";
    std::filesystem::copy_file(TRELMO_STATS_EXE, front);
    std::filesystem::copy_file(TRELMO_STATS_QT_EXE, folder_ / "libexec/trelmo/trelmo-stats-qt");
    const CommandRun run = RunProgram(front, {Points()}, {{"LC_ALL", "de_DE.UTF-8"}});
    EXPECT_EQ(run, RunProgram(TRELMO_STATS_QT_EXE, {Points()}, {{"LC_ALL", "de_DE.UTF-8"}}));
    // Equality alone would also hold if both runs failed alike; the comma shows that the caption
    // was really printed.
    EXPECT_NE(run.out.find("0,98198"), std::string::npos) << run.out << run.err;
}

}  // namespace
