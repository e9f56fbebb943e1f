// The plain replacement of invalid UTF-8 against Qt's own: every byte string must come
// out as QString::fromUtf8(bytes).toUtf8() gives it.
#include "stats/valid_utf8.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>

namespace {

std::string QtRepair(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUtf8().toStdString();
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (const unsigned char b : bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
        hex += ' ';
    }
    return hex;
}

TEST(ValidUtf8, RepairsInvalidSequencesAsQtDoes) {
    const std::string cases[] = {
        "",
        std::string("a\0b", 3),
        "plain.txt",
        "\xEF\xBB\xBF"
        "bom first",
        "\xE7\x82\xB9.txt",  // a valid three-byte sequence
        "\xF0\x9F\x98\x80",  // a valid four-byte sequence
        "\xF4\x8F\xBF\xBF",  // U+10FFFF, the last code point
        "\xEF\xBF\xBE",      // U+FFFE, a noncharacter
        "\x80",              // a lone continuation byte
        "\xBF\x80\xBF",
        "\xC0\x80",  // overlong NUL
        "\xC1\xBF",
        "\xE0\x80\xAF",      // overlong three-byte
        "\xF0\x80\x80\xAF",  // overlong four-byte
        "\xED\xA0\x80",      // a surrogate
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFE",
        "\xFF",
        "\xC3",  // cut short by the end
        "\xE7\x82",
        "\xF0\x9F\x98",
        "\xF0\x9F",
        "\xF0",
        "a\xE7\x82",
        "\xE7\x82"
        "b",  // cut short by a byte that does not continue it
        "\xF0\x9F"
        "b"
        "\x98",
        "\xF0"
        "b"
        "\x80",
        "\xE7\x82\xE7\x82\xB9",
        "x\xC3\xA9\xC3",
        "\xC3\xA9\xFF\xC3\xA9",
        "\xED\xA0\x80\xED\xB0\x80",  // a surrogate pair written as two sequences
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(ValidUtf8(bytes), QtRepair(bytes)) << Hex(bytes);
    }
}

// Every string of up to two bytes, and every three-byte string that starts a multi-byte
// sequence with a third byte from each class (ASCII, continuation, lead, invalid).
TEST(ValidUtf8, MatchesQtOnEveryShortString) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, char(a));
        ASSERT_EQ(ValidUtf8(one), QtRepair(one)) << Hex(one);
        for (int b = 0; b < 256; ++b) {
            const std::string two{char(a), char(b)};
            ASSERT_EQ(ValidUtf8(two), QtRepair(two)) << Hex(two);
            if (a < 0xC0) continue;
            for (const int c : {0x41, 0x80, 0x9F, 0xA0, 0xBF, 0xC3, 0xE7, 0xF0, 0xFF}) {
                const std::string three{char(a), char(b), char(c)};
                ASSERT_EQ(ValidUtf8(three), QtRepair(three)) << Hex(three);
                const std::string four = three + "\x80";
                ASSERT_EQ(ValidUtf8(four), QtRepair(four)) << Hex(four);
            }
        }
    }
}

}  // namespace
