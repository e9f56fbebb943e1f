// A point file's bytes read from memory, as the page hands them over, give what the same
// bytes read as a file give: the same points, or the same error with the same message.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSignalSpy>
#include <cctype>
#include <cstdint>
#include <exception>
#include <memory>
#include <ostream>
#include <string>

#include "app/desktop/threaded_read.h"
#include "app/reading/background_read.h"
#include "core/errors.h"
#include "core/read_progress.h"
#include "support/temp_folder.h"

namespace {

// What a read ended with: its points, or its error's code and message.
struct Outcome {
    PointList points;
    int code = 0;
    std::string message;
    bool cancelled = false;

    // Compares the message as well as the code, so two reads that fail alike but word it
    // differently count as different.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by its name and signature, and prints it when a comparison fails: the
// number of points instead of all of them.
void PrintTo(const Outcome& o, std::ostream* out) {
    *out << o.points.size() << " points, error " << o.code << " \"" << o.message << "\""
         << (o.cancelled ? ", cancelled" : "");
}

// Runs the read to its end and turns whichever way it ended into an Outcome, so that successes,
// I/O errors and cancels can be compared alike. Exceptions of other types pass through and fail
// the test.
Outcome RunToEnd(BackgroundRead& read, bool cancel = false) {
    QSignalSpy ended(&read, &BackgroundRead::Ended);
    read.Start();
    if (cancel) read.Cancel();
    // The wait runs the event loop for up to 20 seconds and sees only signals that arrive
    // meanwhile: an Ended emitted within Start itself would not satisfy it.
    EXPECT_TRUE(ended.wait(20000));
    EXPECT_EQ(ended.count(), 1);
    Outcome o;
    try {
        o.points = read.TakePoints();
    } catch (const IOError& e) {
        o.code = e.Code();
        o.message = e.what();
    } catch (const ReadCancelled&) {
        o.cancelled = true;
    }
    return o;
}

// Bytes spread over several of the reads' slices: a count, then points, with a run of
// blanks before each line so that the file crosses 64 KiB boundaries.
std::string SpreadOverSlices(int count, int points, std::size_t blanks) {
    // With 40 points and 5000 blanks, the 41 lines come to more than 205,000 bytes, which crosses
    // three 64 KiB boundaries.
    std::string text = std::string(blanks, ' ') + std::to_string(count) + "\n";
    for (int k = 0; k < points; ++k)
        text += std::string(blanks, ' ') + std::to_string(k) + " " + std::to_string(k % 7) + "\n";
    return text;
}

struct Case {
    const char* what;
    std::string bytes;
};

class BackgroundReadTest : public testing::TestWithParam<Case> {};

// Checks only that both reads agree, not which points or error they give: a change in the parser
// that affects both alike passes here.
TEST_P(BackgroundReadTest, BytesInMemoryReadAsTheSameFileReads) {
    TempFolder folder;
    const std::string path = folder / "points.txt";
    WriteBytes(path, GetParam().bytes);

    const Outcome fromFile = RunToEnd(*ReadFileInBackground(path));
    const Outcome fromBytes = RunToEnd(*ReadBytesInSlices(
        QByteArray(GetParam().bytes.data(), qsizetype(GetParam().bytes.size()))));
    EXPECT_EQ(fromBytes, fromFile);
}

// The last two cases announce 41 points but hold 40, so the bad or absent number is met only after
// some 205,000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, BackgroundReadTest,
    testing::Values(Case{"points", "3\n1 2\n3 4\n5 6\n"}, Case{"empty", ""},
                    Case{"blanks only", " \r\n\t\n"}, Case{"not a number", "2\n10 abc\n"},
                    Case{"too short", "3\n1 2\n"}, Case{"count too large", "1001\n"},
                    Case{"negative count", "-1\n"},
                    Case{"byte order mark and Ctrl-Z",
                         "\xEF\xBB\xBF"
                         "1\n7 8\n\x1A junk"},
                    Case{"over several slices", SpreadOverSlices(40, 40, 5000)},
                    Case{"error in a later slice", SpreadOverSlices(41, 40, 5000) + "7 x\n"},
                    Case{"short in a later slice", SpreadOverSlices(41, 40, 5000)}),
    [](const testing::TestParamInfo<Case>& info) {
        // Test names may hold only letters, digits and underscores, so "blanks only" becomes
        // "blanksonly". Two descriptions that differ only in what is dropped would clash.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(BackgroundRead, CancelEndsEitherReadWithReadCancelled) {
    TempFolder folder;
    // More than 300,000 bytes, so that the cancel right after Start has several slices to fall
    // into; a read that has already ended gives its points instead.
    const std::string bytes = SpreadOverSlices(1000, 1000, 300);
    const std::string path = folder / "points.txt";
    WriteBytes(path, bytes);

    EXPECT_TRUE(RunToEnd(*ReadFileInBackground(path), true).cancelled);
    EXPECT_TRUE(
        RunToEnd(*ReadBytesInSlices(QByteArray(bytes.data(), qsizetype(bytes.size()))), true)
            .cancelled);
}

// The reading thread says how far it has come, never backwards, up to the file's end; the
// window's progress dialog follows these.
TEST(BackgroundRead, TheThreadedReadSaysHowFarItHasComeUpToTheFilesEnd) {
    TempFolder folder;
    const std::string bytes = SpreadOverSlices(100, 100, 2000);
    const std::string path = folder / "points.txt";
    WriteBytes(path, bytes);
    auto read = ReadFileInBackground(path);
    std::uint64_t lastSeen = 0;
    int moves = 0;
    bool neverBack = true;
    QObject::connect(read.get(), &BackgroundRead::Moved, [&] {
        ++moves;
        neverBack = neverBack && read->BytesRead() >= lastSeen;
        lastSeen = read->BytesRead();
    });
    EXPECT_EQ(RunToEnd(*read).points.size(), 100u);
    EXPECT_GT(moves, 0);
    EXPECT_TRUE(neverBack);
    EXPECT_EQ(read->BytesRead(), bytes.size());
    EXPECT_EQ(read->Size(), std::int64_t(bytes.size()));
}

TEST(BackgroundRead, BytesReadReachesTheSizeOfTheBytes) {
    // Announces exactly the 100 points it holds, so no tail follows the last line that a read
    // could stop short of, and the final count can be the full size.
    const std::string bytes = SpreadOverSlices(100, 100, 2000);
    auto read = ReadBytesInSlices(QByteArray(bytes.data(), qsizetype(bytes.size())));
    std::uint64_t lastSeen = 0;
    bool neverBack = true;
    QObject::connect(read.get(), &BackgroundRead::Moved, [&] {
        neverBack = neverBack && read->BytesRead() >= lastSeen;
        lastSeen = read->BytesRead();
    });
    EXPECT_EQ(RunToEnd(*read).points.size(), 100u);
    EXPECT_TRUE(neverBack);
    // Stays 0 if Moved was never emitted, in which case the check above would pass without having
    // compared anything.
    EXPECT_GT(lastSeen, 0u);
    EXPECT_EQ(read->BytesRead(), bytes.size());
    EXPECT_EQ(read->Size(), std::int64_t(bytes.size()));
}

}  // namespace
