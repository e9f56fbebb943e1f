// The lines both programs write about themselves, and where a text that ends a program
// goes. Each FinishWithText runs in a child process with its standard streams sent to
// files (or to a full disk), so that the test's own streams are left alone.
#include "program/program_texts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_folder.h"
#include "version.h"

namespace {

using namespace std::string_literals;

TEST(ProgramTexts, VersionAndMessageLinesNameTheProgram) {
    EXPECT_EQ(VersionLine("trelmo"), "trelmo " + std::string(kTrelmoVersion) + "\n");
    EXPECT_EQ(VersionLine("trelmo-stats"), "trelmo-stats " + std::string(kTrelmoVersion) + "\n");
    const struct {
        std::string message;
        std::string line;
    } cases[] = {
        {"no point file given", "trelmo-stats: no point file given\n"},
        {"", "trelmo-stats: \n"},
        // A file name's bytes go through as they are, valid UTF-8 or not.
        {"unknown option --\xff\xfe.txt", "trelmo-stats: unknown option --\xff\xfe.txt\n"},
        {"点.txt: ファイルが見つかりません", "trelmo-stats: 点.txt: ファイルが見つかりません\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageLine("trelmo-stats", c.message), c.line);
}

// Points the standard stream fd at path, in the child that a death test runs.
void SendStreamTo(int fd, const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0 || ::dup2(file, fd) < 0) std::_Exit(100);
    ::close(file);
}

TEST(ProgramTexts, FinishWithTextWritesEveryByteWhereItsStatusSaysAndEndsWithIt) {
    // The child is a fork of this process, so it writes into this folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // A NUL byte and bytes that are not UTF-8 are written too.
    const std::string text = "Usage: trelmo-stats\n\0\xff end\n"s;
    const struct {
        const char* what;
        int status;
        bool fullDisk;  // standard output goes to /dev/full
        int exitStatus;
        std::string out, err;
    } cases[] = {
        {"help or version", 0, false, 0, text, ""},
        {"usage error", kUsageErrorStatus, false, kUsageErrorStatus, "", text},
        {"help on a full disk", 0, true, 1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string out = folder / "out", err = folder / "err";
        EXPECT_EXIT(
            {
                SendStreamTo(STDOUT_FILENO, c.fullDisk ? "/dev/full" : out);
                SendStreamTo(STDERR_FILENO, err);
                std::_Exit(FinishWithText(c.status, text));
            },
            testing::ExitedWithCode(c.exitStatus), "");
        EXPECT_EQ(ReadBytes(out), c.out);
        EXPECT_EQ(ReadBytes(err), c.err);
    }
}

}  // namespace
