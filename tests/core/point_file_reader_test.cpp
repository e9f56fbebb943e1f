/*
 * Feeds byte strings to the point file parser and compares what comes back, points or an error's
 * code and message, with an expected Outcome. A base list of files is repeated behind a UTF-8 mark
 * and as UTF-16 text in both byte orders, then joined by cases about the marks themselves. The
 * same list runs twice: whole through ParsePointFile, and through PointFileParser in pieces of
 * every size and with a cut at every place. A parser takes pieces through Feed until it returns
 * true, and Finish then hands over the points. The last tests pin down when Feed says it is done
 * and when it throws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/point_file_reader.h"

using namespace std::string_literals;

namespace {

// Expected for a count that is a proper number but out of range, such as 1001 or -1. A count that
// is no number, such as "two", shares the code ioInvalidNumber but carries that code's general
// message instead.
const std::string kCountMessage = "点の数が 0 から 1000 の範囲外です";

// What reading one file must give: its points, or an error with its code and message.
struct Outcome {
    // Holds a value exactly when reading must succeed, even if the list is empty. An error is
    // marked by nullopt, so an empty file and a failed one stay distinct.
    std::optional<PointList> points;
    // Stays 0, with an empty message, when points are expected, so that two outcomes can be
    // compared field by field in either case.
    int code = 0;
    std::string message;
};

Outcome Points(PointList points) {
    return {std::move(points), 0, {}};
}
// For errors whose text is the general one of their code.
Outcome Fails(int code) {
    return {std::nullopt, code, IOErrorMessage(code)};
}
// For errors with a text of their own. ReadInPieces also uses it to record whatever code and
// message it caught.
Outcome FailsWith(int code, std::string message) {
    return {std::nullopt, code, message};
}

struct ReaderCase {
    // Names the case in the trace of a failed check. The variants built from a case append their
    // encoding to it.
    std::string what;
    // May hold zero bytes. A literal with \0 inside therefore needs the s suffix, since the
    // conversion from a plain literal would stop at the first zero.
    std::string bytes;
    Outcome expected;
};

const PointList kTwo = {{10, 20}, {35, 7}};

// Files and what reading each must give, byte for byte.
std::vector<ReaderCase> ByteCases() {
    // Followed by "5" this makes 41 digits with the value 5: the length of a run alone must not
    // count as overflow.
    const std::string zeros40(40, '0');
    // Where a digit or a letter from a to f follows a \x escape, the literal is split in two,
    // because the escape would swallow it: "\x1A" "99" is Ctrl-Z and two nines, while "\x1A99"
    // would be a single escape. Hex numbers are taken as 32-bit patterns, so $80000000 reads as
    // INT_MIN although the decimal 2147483648 is refused. For the same reason the count $FFFFFFFF
    // is -1 and fails on the range of counts, not on overflow.
    return {
        {"the stored form", "2\r\n10   20\r\n35   7\r\n", Points(kTwo)},
        {"blanks and line ends mixed", "\t 2 \r\n\r\n 10\t20 \r\n\n35\r\n7\r\n", Points(kTwo)},
        {"control bytes are blanks",
         "2\r\n\0\x01\x1F"s
         "10\x0B 20\r\n35\x7 7\r\n",
         Points(kTwo)},
        {"LF alone ends a line", "2 a\n10 20 b\n35 7 c\n", Points(kTwo)},
        {"CR alone ends a line", "2 a\r10 20 b\r35 7 c\r", Points(kTwo)},
        {"no line end after the last point", "2\r\n10 20\r\n35 7", Points(kTwo)},
        {"text after the second number", "1\r\n10   20   30 junk $$\r\n", Points({{10, 20}})},
        {"lines after the last point", "1\r\n1 2\r\n3 4\r\nnot a number\r\n", Points({{1, 2}})},
        {"text after the count", "1 9 junk\r\n5 6\r\n", Points({{5, 6}})},
        {"repeats and values off the square", "3\r\n5 5\r\n5 5\r\n-7 100000\r\n",
         Points({{5, 5}, {5, 5}, {-7, 100000}})},
        {"signs", "3\r\n+5 -5\r\n-0 +0\r\n-0012 +0034\r\n", Points({{5, -5}, {0, 0}, {-12, 34}})},
        {"32-bit limits", "1\r\n2147483647 -2147483648\r\n", Points({{INT_MAX, INT_MIN}})},
        {"hex forms", "3\r\n$1F x1f\r\nX10 0xAbC\r\n0X7fffffff $80000000\r\n",
         Points({{31, 31}, {16, 2748}, {INT_MAX, INT_MIN}})},
        {"hex is a 32-bit pattern", "1\r\n$FFFFFFFF $00000000FFFFFFFE\r\n", Points({{-1, -2}})},
        {"a hex count", "$2\r\n1 2\r\n3 4\r\n", Points({{1, 2}, {3, 4}})},
        {"an over-long run is one number", "1\r\n" + zeros40 + "5 7\r\n", Points({{5, 7}})},
        {"Ctrl-Z ends the file after the last point",
         "1\r\n10 20\x1A"
         "99 junk",
         Points({{10, 20}})},
        {"Ctrl-Z ends a number",
         "1\r\n10 2\x1A"
         "0\r\n",
         Points({{10, 2}})},
        {"the count 0", "0\r\n", Points({})},
        {"the count 0 with lines after it", "0\r\n10 20\r\n", Points({})},
        {"an empty file", "", Points({})},
        {"a file of blanks", " \r\n\t\r\n", Points({})},
        {"Ctrl-Z first",
         "\x1A"
         "2\r\n10 20\r\n35 7\r\n",
         Points({})},

        {"a file ending after a count", "3\r\n10 20\r\n", Fails(ioReadPastEnd)},
        {"a file ending after x", "1\r\n10", Fails(ioReadPastEnd)},
        {"a file ending at the count", "1\r\n", Fails(ioReadPastEnd)},
        {"Ctrl-Z in the middle",
         "2\r\n10   20\r\n\x1A"
         "35   7\r\n",
         Fails(ioReadPastEnd)},
        {"the first of two Ctrl-Z ends the file",
         "2\r\n10   20\r\n\x1A"
         "35   7\r\n\x1A",
         Fails(ioReadPastEnd)},
        {"one past the top", "1\r\n2147483648 0\r\n", Fails(ioInvalidNumber)},
        {"one past the bottom", "1\r\n0 -2147483649\r\n", Fails(ioInvalidNumber)},
        {"hex beyond 32 bits", "1\r\n$100000000 0\r\n", Fails(ioInvalidNumber)},
        {"a long run that overflows", "1\r\n" + std::string(33, '1') + " 7\r\n",
         Fails(ioInvalidNumber)},
        {"a fraction", "1\r\n1.5 2\r\n", Fails(ioInvalidNumber)},
        {"an exponent", "1\r\n1e3 2\r\n", Fails(ioInvalidNumber)},
        {"a sign alone", "1\r\n- 2\r\n", Fails(ioInvalidNumber)},
        {"a plus alone", "1\r\n+ 2\r\n", Fails(ioInvalidNumber)},
        {"two signs", "1\r\n+-5 2\r\n", Fails(ioInvalidNumber)},
        {"two minus signs", "1\r\n--5 2\r\n", Fails(ioInvalidNumber)},
        {"a sign behind", "1\r\n5- 2\r\n", Fails(ioInvalidNumber)},
        {"a sign before hex", "1\r\n-$5 2\r\n", Fails(ioInvalidNumber)},
        {"a plus before hex", "1\r\n+0x5 2\r\n", Fails(ioInvalidNumber)},
        {"a sign after the hex prefix", "1\r\n$-5 2\r\n", Fails(ioInvalidNumber)},
        {"a dollar alone", "1\r\n$ 2\r\n", Fails(ioInvalidNumber)},
        {"0x alone", "1\r\n0x 2\r\n", Fails(ioInvalidNumber)},
        {"two hex prefixes", "1\r\n0x0x5 2\r\n", Fails(ioInvalidNumber)},
        {"a bad hex digit", "1\r\n$1G 2\r\n", Fails(ioInvalidNumber)},
        {"a letter", "1\r\nabc 2\r\n", Fails(ioInvalidNumber)},
        // ':' follows '9' in ASCII: the digits end before it wherever a number has them.
        {"a colon after a digit", "1\r\n9: 2\r\n", Fails(ioInvalidNumber)},
        {"a colon before a digit", "1\r\n:9 2\r\n", Fails(ioInvalidNumber)},
        {"a colon after a hex digit", "1\r\n$9: 2\r\n", Fails(ioInvalidNumber)},
        {"DEL inside a number", "1\r\n1\x7F 2\r\n", Fails(ioInvalidNumber)},
        {"full-width digits", "1\r\n１ 2\r\n", Fails(ioInvalidNumber)},
        {"a malformed count", "two\r\n", Fails(ioInvalidNumber)},
        {"the count -1", "-1\r\n", FailsWith(ioInvalidNumber, kCountMessage)},
        {"the count 1001", "1001\r\n", FailsWith(ioInvalidNumber, kCountMessage)},
        {"a hex count of -1", "$FFFFFFFF\r\n", FailsWith(ioInvalidNumber, kCountMessage)},
    };
}

// Skipped only as the first three bytes of a file. Anywhere else, even after one blank or after
// another mark, its bytes belong to a malformed number.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// The UTF-16 code units behind the byte order mark of the given order.
std::string Utf16(std::u16string_view units, bool littleEndian) {
    // The mark is the unit FEFF written in the chosen order. The text "1" becomes FF FE 31 00 in
    // little endian and FE FF 00 31 in big endian.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        // The braces make a string of these two characters, zero bytes included. With parentheses
        // the first would be taken as a repeat count for the second.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Each byte as the code unit of the same value: bytes 80 to FF become units beyond ASCII,
// which read as such bytes do.
std::u16string Widened(std::string_view bytes) {
    std::u16string units;
    // The step through unsigned char keeps the value where char is signed: the byte EF must become
    // 00EF, and a direct cast would give FFEF.
    for (const char c : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return units;
}

// Files that start with a byte order mark, or hold its bytes elsewhere.
std::vector<ReaderCase> MarkCases() {
    // These cases depend on where the mark stands or on its exact bytes, so they are used as they
    // are and not wrapped in further encodings. An incomplete mark is ordinary text and fails as a
    // number, also when the file ends inside it.
    std::vector<ReaderCase> cases = {
        {"a UTF-8 mark alone", kUtf8Mark, Points({})},
        {"a UTF-8 mark after a blank is no mark", " " + kUtf8Mark + "0\r\n",
         Fails(ioInvalidNumber)},
        {"a UTF-8 mark after the count is no mark", "1\r\n" + kUtf8Mark + "10 20\r\n",
         Fails(ioInvalidNumber)},
        {"a second UTF-8 mark is no mark", kUtf8Mark + kUtf8Mark + "0\r\n", Fails(ioInvalidNumber)},
        {"two bytes of a UTF-8 mark",
         "\xEF\xBB"
         "0\r\n",
         Fails(ioInvalidNumber)},
        {"two bytes of a UTF-8 mark end the file", "\xEF\xBB", Fails(ioInvalidNumber)},
        {"one byte of a UTF-8 mark ends the file", "\xEF", Fails(ioInvalidNumber)},
        {"FF alone", "\xFF", Fails(ioInvalidNumber)},
        {"FE FE is no mark",
         "\xFE\xFE"
         "0\r\n",
         Fails(ioInvalidNumber)},
        {"a UTF-16 mark after the count is no mark",
         "1\r\n\xFF\xFE"
         "1 2\r\n",
         Fails(ioInvalidNumber)},
    };
    // Both byte orders must give the same result for the same text.
    for (const bool little : {true, false}) {
        const std::string order = little ? ", UTF-16 LE" : ", UTF-16 BE";
        // Several units are chosen because their single bytes mean something else: 1A1A is made of
        // two Ctrl-Z bytes, 0A31 of a line feed and the digit 1, and 1A20 of Ctrl-Z and a blank.
        // Reading byte by byte would get them wrong. A lone last byte is an error while a number
        // is still open or awaited, even if that byte would be a blank, but it does not matter
        // once the last announced number has ended.
        const std::vector<ReaderCase> utf16 = {
            {"a UTF-16 mark alone", Utf16(u"", little), Points({})},
            {"text beyond ASCII after the numbers", Utf16(u"1 ✓ é\r\n10 20 ünd\r\n", little),
             Points({{10, 20}})},
            {"the unit 1A1A is no Ctrl-Z", Utf16(u"1 \u1A1A\r\n10 20\r\n", little),
             Points({{10, 20}})},
            {"a zero unit is a blank", Utf16(u"1\r\n10\0 20"s, little), Points({{10, 20}})},
            {"the Ctrl-Z unit ends the file",
             Utf16(u"2\r\n10 20\r\n\x1A"
                   u"35 7\r\n",
                   little),
             Fails(ioReadPastEnd)},
            {"full-width digits", Utf16(u"1\r\n１ 2\r\n", little), Fails(ioInvalidNumber)},
            {"a unit whose bytes are a digit and a line end", Utf16(u"1\r\n\u0A31 2\r\n", little),
             Fails(ioInvalidNumber)},
            {"a unit beyond ASCII before a number", Utf16(u"1\r\n\u1A20 10 20\r\n", little),
             Fails(ioInvalidNumber)},
            {"a surrogate pair", Utf16(u"1\r\n😀 2\r\n", little), Fails(ioInvalidNumber)},
            {"a second mark is no blank", Utf16(u"\uFEFF0\r\n", little), Fails(ioInvalidNumber)},
            {"a lone last byte ends a number", Utf16(u"1\r\n10 20", little) + "\n",
             Fails(ioInvalidNumber)},
            {"a lone last byte after the last number", Utf16(u"1\r\n10 20\r\n", little) + "7",
             Points({{10, 20}})},
            {"a lone byte after the mark", Utf16(u"", little) + " ", Fails(ioInvalidNumber)},
        };
        for (const ReaderCase& c : utf16) cases.push_back({c.what + order, c.bytes, c.expected});
    }
    return cases;
}

// Every file of bytes reads the same behind a UTF-8 mark, and as UTF-16 text of the same
// values in either order.
std::vector<ReaderCase> ReaderCases() {
    std::vector<ReaderCase> cases = ByteCases();
    // Walks a second, fresh list, because pushing onto the vector being walked could move its
    // elements and invalidate the loop's iterators.
    for (const ReaderCase& c : ByteCases()) {
        cases.push_back({c.what + ", behind a UTF-8 mark", kUtf8Mark + c.bytes, c.expected});
        // Widening turns each byte into a unit of its own, so a multi-byte UTF-8 character becomes
        // several units beyond ASCII and must fail just as its bytes do.
        cases.push_back({c.what + ", UTF-16 LE", Utf16(Widened(c.bytes), true), c.expected});
        cases.push_back({c.what + ", UTF-16 BE", Utf16(Widened(c.bytes), false), c.expected});
    }
    // The temporary vector lives until the loop ends, so its elements can be moved out.
    for (ReaderCase& c : MarkCases()) cases.push_back(std::move(c));
    return cases;
}

}  // namespace

TEST(PointFileReader, ReadsByTheFileRules) {
    for (const ReaderCase& c : ReaderCases()) {
        SCOPED_TRACE(c.what);
        // An IOError thrown in this branch is not caught here and makes googletest fail the whole
        // test.
        if (c.expected.points) {
            EXPECT_EQ(ParsePointFile(c.bytes), *c.expected.points);
            continue;
        }
        // Caught by hand because the code and the message are both checked, which EXPECT_THROW
        // alone would not do.
        try {
            const PointList read = ParsePointFile(c.bytes);
            // Reached only if nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "read " << read.size() << " points without an error";
        } catch (const IOError& e) {
            EXPECT_EQ(e.Code(), c.expected.code);
            EXPECT_EQ(e.what(), c.expected.message);
        }
    }
}

TEST(PointFileReader, TakesAThousandPointsAndNoMore) {
    std::string bytes = "1000\r\n";
    for (int i = 0; i < 1000; ++i) bytes += std::to_string(i) + " " + std::to_string(-i) + "\r\n";
    const PointList read = ParsePointFile(bytes);
    // Stops the test on a wrong size, since front and back need a list that is not empty.
    ASSERT_EQ(read.size(), 1000u);
    EXPECT_EQ(read.front(), (Point{0, 0}));
    EXPECT_EQ(read.back(), (Point{999, -999}));

    // Overwrites the four digits of the count. The next line adds the matching point, so the file
    // is complete and the error can only come from the count being above 1000.
    bytes.replace(0, 4, "1001");
    bytes += "1000 -1000\r\n";
    EXPECT_THROW(ParsePointFile(bytes), IOError);
}

namespace {

// What reading gives when the file comes in pieces of the given sizes (the last repeated),
// handed over as a reader would: no further piece once the parser needs no more.
Outcome ReadInPieces(std::string_view bytes, const std::vector<std::size_t>& sizes) {
    try {
        PointFileParser parser;
        // An empty file skips the loop and reaches Finish without any Feed.
        for (std::size_t i = 0; !bytes.empty(); ++i) {
            // The inner minimum repeats the last size and the outer one shortens the final piece:
            // sizes 1, 7 and 4096 give pieces of 1, 7, 4096, 4096 and so on. The list must not be
            // empty and its last size must not be 0, or the loop would never advance. An earlier 0
            // is fine and feeds an empty piece.
            const std::size_t size = std::min(sizes[std::min(i, sizes.size() - 1)], bytes.size());
            if (parser.Feed(bytes.substr(0, size))) break;
            bytes.remove_prefix(size);
        }
        // Belongs inside the try, because some errors show only at the end: "1\r\n10" lacks its y,
        // which no piece can tell.
        return Points(parser.Finish());
    } catch (const IOError& e) {
        return FailsWith(e.Code(), e.what());
    }
}

void ExpectSame(const Outcome& got, const Outcome& expected) {
    EXPECT_EQ(got.points, expected.points);
    EXPECT_EQ(got.code, expected.code);
    EXPECT_EQ(got.message, expected.message);
}

}  // namespace

TEST(PointFileReader, EveryWayOfCuttingTheFileIntoPiecesGivesTheSameResult) {
    for (const ReaderCase& c : ReaderCases()) {
        SCOPED_TRACE(c.what);
        // Starts at 1, as pieces of 0 would make no progress. An empty file is therefore left to
        // the loop over cuts.
        for (std::size_t size = 1; size <= c.bytes.size(); ++size) {
            SCOPED_TRACE("pieces of " + std::to_string(size));
            ExpectSame(ReadInPieces(c.bytes, {size}), c.expected);
        }
        // Both ends are included: cut 0 feeds an empty piece first, and a cut at the size puts the
        // whole file into the first piece.
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            // The second size is at least as long as what remains, so one piece takes all of the
            // rest.
            ExpectSame(ReadInPieces(c.bytes, {cut, c.bytes.size()}), c.expected);
        }
    }
}

TEST(PointFileReader, AnOverLongRunAcrossManyPiecesIsStillOneNumber) {
    const std::string zeros(100000, '0');
    // The first number has 100002 digits and spans more than twenty pieces of 4096, yet its value
    // is 42. The sign of the second must survive just as long.
    ExpectSame(ReadInPieces("1\r\n" + zeros + "42 -" + zeros + "7\r\n", {1, 7, 4096}),
               Points({{42, -7}}));
    // The 1 is followed by 100000 hex zeros. Arithmetic that merely wrapped would shift it out and
    // end at 0, so the overflow has to be remembered until the number ends.
    ExpectSame(ReadInPieces("1\r\n$" + zeros + "1" + zeros + " 7\r\n", {3, 1000}),
               Fails(ioInvalidNumber));
}

TEST(PointFileReader, NeedsNothingAfterTheLastAnnouncedNumber) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        // Must be as long as pieces, since one index walks both.
        std::vector<bool> doneAfter;  // what Feed says after each piece
        PointList points;
    };
    // A number is finished only by what follows it: after "35 7" the y could still become 71, so
    // Feed returns false until the line end arrives. The count 0 waits in the same way. In the
    // last case nothing follows, Feed never returns true, and Finish closes the number.
    const Case cases[] = {
        {"the last y may go on",
         {"2\r\n10 20\r\n35 7", "\r\n"},
         {false, true},
         {{10, 20}, {35, 7}}},
        {"a blank ends it", {"1\r\n1 2 ", "not a number"}, {true, true}, {{1, 2}}},
        {"the count 0", {"0", " 1 2"}, {false, true}, {}},
        {"Ctrl-Z ends the file", {"1\r\n1 2\x1A", "garbage"}, {true, true}, {{1, 2}}},
        {"the file may end", {"1\r\n1 ", "2"}, {false, false}, {{1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointFileParser parser;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            // Feeding goes on after the first true, unlike in ReadInPieces: later pieces must be
            // ignored and must return true again.
            EXPECT_EQ(parser.Feed(c.pieces[i]), c.doneAfter[i]) << i;
        }
        EXPECT_EQ(parser.Finish(), c.points);
    }
}

TEST(PointFileReader, AnErrorIsRaisedByThePieceThatShowsIt) {
    PointFileParser parser;
    EXPECT_FALSE(parser.Feed("1001"));  // the count might go on
    // The line end completes the number, and only then is it checked against the range.
    EXPECT_THROW(parser.Feed("\r\n"), IOError);

    // A fresh parser, as the first one has already thrown.
    PointFileParser bad;
    // Already malformed at the dot, yet not reported before the blank that ends the number.
    EXPECT_FALSE(bad.Feed("1\r\n1.5"));
    EXPECT_THROW(bad.Feed(" 2\r\n"), IOError);
}
