// Texts that people hand over from other programs: what spreadsheets copy and save, and a
// point file's text, each read whole and in pieces of every size.
#include "core/point_text_reader.h"
#include "core/point_formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/point_file_reader.h"

using namespace std::string_literals;

namespace {

// One text and what reading it must give. Whether `points` holds a list decides which checks the
// test makes: an accepted text is compared by its points, a refused one by its code and message.
struct TextCase {
    std::string what;
    std::string bytes;
    std::optional<PointList> points;  // nothing: refused with `code` and `message`
    // Stays 0 for an accepted text, where the test does not compare it.
    int code = 0;
    std::string message;
};

// Wraps the list in the optional, so that even an empty list would count as accepted.
TextCase Reads(std::string what, std::string bytes, PointList points) {
    return {std::move(what), std::move(bytes), std::move(points), 0, {}};
}
// Leaves `points` without a value, which marks the text as refused. The default code fits a
// malformed or missing number; the text that ends before its announced points passes ioReadPastEnd
// instead.
TextCase Refuses(std::string what, std::string bytes, std::string message,
                 int code = ioInvalidNumber) {
    return {std::move(what), std::move(bytes), std::nullopt, code, std::move(message)};
}

// Shared by the cases that differ in separators, quoting, blanks or line ends, so those layouts
// must all lead to one and the same list.
const PointList kScores = {{62, 70}, {85, 91}, {40, 38}};

std::vector<TextCase> Cases() {
    std::string tooMany = "x\ty\n";
    for (int i = 0; i < 1001; ++i) tooMany += "50\t50\n";
    return {
        // Spreadsheets' clipboards and files.
        Reads("Excel: a Japanese header, CR LF and a line end after the last row",
              "数学\t理科\r\n62\t70\r\n85\t91\r\n40\t38\r\n", kScores),
        Reads("LibreOffice Calc: LF", "62\t70\n85\t91\n40\t38\n", kScores),
        Reads("Google Sheets: no line end after the last row", "数学\t理科\n62\t70\n85\t91\n40\t38",
              kScores),
        Reads("CSV with semicolons and a byte order mark",
              "\xEF\xBB\xBF数学;理科\r\n62;70\r\n85;91\r\n40;38\r\n", kScores),
        Reads("CSV with commas, quoted cells and blanks",
              "\"数学\",\"理科\"\n\"62\", 70\n 85 ,\"91\"\n40,38\n", kScores),
        Reads("blanks between the cells", "  62   70\n85 91  \n40 38", kScores),
        Reads("CR alone", "62\t70\r85\t91\r40\t38\r", kScores),
        Reads("blank rows anywhere", "\n \t\n62\t70\n\n\t\n85\t91\r\n\r\n40\t38\n\n", kScores),
        Reads("empty cells at the end of a row", "x\ty\t\t\n62\t70\t\n85\t91\t\t\n40\t38\n",
              kScores),
        Reads("a first row of two numbers is a point", "1,2\n3,4\n", {{1, 2}, {3, 4}}),
        Reads("a first row of three numbers is a header, blank-separated", "1 2 3\n4 5\n",
              {{4, 5}}),
        Reads("a first row of three numbers is a header, tab-separated", "1\t2\t3\n4\t5\n",
              {{4, 5}}),
        Reads("a first row whose x is no number is a header", "x,2\n3,4\n", {{3, 4}}),
        Reads("a first row whose y is no number is a header", "1,y\n3,4\n", {{3, 4}}),
        Reads("the point file's number forms and range",
              "x;y\n$1E;-5\n0x5A;+7\n-2147483648;$FFFFFFFF\n",
              {{30, -5}, {90, 7}, {INT32_MIN, -1}}),
        // A point file's text: its first line is one number.
        Reads("a point file's text", "2\r\n10 20\r\n30   40\r\n", {{10, 20}, {30, 40}}),
        Reads("a point file's text after blank lines, with words after the points",
              "\n\n2\n10 20 first\n30 40\nnot read", {{10, 20}, {30, 40}}),
        Reads("a point file's text with a byte order mark",
              "\xEF\xBB\xBF"
              "1\n5\t6\n",
              {{5, 6}}),
        Refuses("a point file that ends early", "3\n10 20\n", IOErrorMessage(ioReadPastEnd),
                ioReadPastEnd),
        Refuses("a point file with a word for a number", "2\n10 20\n3O 40\n",
                IOErrorMessage(ioInvalidNumber)),
        // What cannot be taken.
        Refuses("nothing", "", "点の数値がありません"),
        Refuses("blanks alone", " \r\n\t\n", "点の数値がありません"),
        Refuses("a header alone", "数学\t理科\r\n", "点の数値がありません"),
        Refuses("a number that is not whole", "数学\t理科\n62\t70\n62.5\t70\n",
                "3 行目の値が整数ではありません"),
        Refuses("a word in a row", "x,y\n\n1,2\n3,abc\n", "4 行目の値が整数ではありません"),
        Refuses("a number beyond 32 bits", "x,y\n2147483648,1\n", "2 行目の値が整数ではありません"),
        Refuses("a row of one cell", "x\ty\n1\t2\n3\n", "3 行目の値が 2 つではありません"),
        Refuses("a row of three cells", "x;y\n1;2;3\n", "2 行目の値が 2 つではありません"),
        Refuses("a row of three cells, blank-separated", "x y\n1 2\n1 2 3\n",
                "3 行目の値が 2 つではありません"),
        Refuses("a row of three cells, tab-separated", "x\ty\n1\t2\t3\n",
                "2 行目の値が 2 つではありません"),
        Refuses("a row of three cells, comma-separated", "x,y\n1,2,3\n",
                "2 行目の値が 2 つではありません"),
        Refuses("an empty cell between two", "x,y\n1,,2\n", "2 行目の値が 2 つではありません"),
        Refuses("a decimal comma splits a comma row", "x,y\n62,5,70\n",
                "2 行目の値が 2 つではありません"),
        Refuses("more than a thousand points", tooMany, "1002 行目で点が 1000 個を超えました"),
        Refuses("a row longer than any two numbers",
                "x,y\n1," + std::string(PointTextParser::kLongestRow, '2') + "\n",
                "2 行目の値が整数ではありません"),
    };
}

// What one reading gave, in the same shape as the expectation: either points, or the code and
// message of the IOError.
struct Outcome {
    std::optional<PointList> points;
    int code = 0;
    std::string message;
};

// Feeds the text to a fresh parser, so nothing carries over between sizes. `pieceSize` must not be
// 0, or the loop would never advance on a text that has bytes. An empty text skips the loop and is
// judged by Finish alone.
Outcome ReadInPieces(const std::string& bytes, std::size_t pieceSize) {
    PointTextParser parser;
    try {
        // substr shortens the last piece: 8 bytes in pieces of 3 go in as 3, 3 and 2.
        for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
            // A true result ends the feeding, and the remaining bytes are not handed over; Finish
            // is still called to fetch the points.
            if (parser.Feed(std::string_view(bytes).substr(at, pieceSize))) break;
        }
        // Inside the try block because a text may be refused at its end as well as during Feed;
        // both ways give the same kind of Outcome.
        return {parser.Finish(), 0, {}};
    } catch (const IOError& error) {
        // Other kinds of exception are not caught here and fail the test.
        return {std::nullopt, error.Code(), error.what()};
    }
}

}  // namespace

TEST(PointTextReader, ReadsWhatSpreadsheetsAndPointFilesHandOver) {
    // Each text must give the same result at each size. The size one past the length hands it over
    // in a single call; size 1 parts CR from LF, the three bytes of the mark, and the bytes of a
    // Japanese character.
    for (const TextCase& c : Cases()) {
        // Whole, byte by byte, and in pieces that cut rows, marks and line ends anywhere.
        for (const std::size_t size :
             {c.bytes.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
            const Outcome got = ReadInPieces(c.bytes, size);
            if (c.points) {
                // A refusal leaves `got.points` without a value, which is unequal to any list, so
                // it fails here and the printed message tells why.
                EXPECT_EQ(got.points, c.points)
                    << c.what << ", pieces of " << size << ": " << got.message;
            } else {
                // Tests whether there is a value, not whether the list is empty.
                EXPECT_FALSE(got.points) << c.what << ", pieces of " << size;
                EXPECT_EQ(got.code, c.code) << c.what;
                EXPECT_EQ(got.message, c.message) << c.what << ", pieces of " << size;
            }
        }
    }
}

// A thousand is the largest count accepted; the table above with one more is refused.
TEST(PointTextReader, ATableOfAThousandPointsIsReadInOrder) {
    std::string text = "数学\t理科\n";
    // Row i holds i and -i, so a lost, repeated or swapped row, or x and y exchanged, shows at its
    // index.
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "\t" + std::to_string(-i) + "\n";
    const PointList points = ParsePointText(text);
    // Stops the test on a wrong count, since the loop below indexes up to 999 and would run past
    // the end of a shorter list.
    ASSERT_EQ(points.size(), 1000u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(points[std::size_t(i)], (Point{i, -i}));
}

// The ending after the last dot decides, in upper or lower case.
TEST(PointTextReader, TablesAreKnownByTheirFileNames) {
    // A dot in a folder's name does not disturb the answer, and a name that is nothing but the
    // ending still counts.
    for (const char* name : {"class.csv", "CLASS.CSV", "scores.Tsv", "a/b.c/d.tsv", ".csv"}) {
        EXPECT_TRUE(IsTableFileName(name)) << name;
    }
    // Near misses: the ending followed by another one, without its dot, cut short, or with an
    // underscore in the dot's place.
    for (const char* name : {"points.txt", "class.csv.txt", "csv", "class.cs", "", "class_csv"}) {
        EXPECT_FALSE(IsTableFileName(name)) << name;
    }
}
