/*
 * Checks the conversion between UTF-16 and a byte form that also holds surrogates standing alone,
 * which strict UTF-8 forbids. Tables pin the exact bytes at the edges of each form length and the
 * replacements given for malformed bytes, and a final sweep takes every 16-bit unit there and
 * back. Units always survive that trip, but bytes need not: malformed ones become U+FFFD, and a
 * pair written as two forms comes back as one.
 */
#include "system/wtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Byte strings as the hex bytes of a test failure show them.
std::vector<int> BytesOf(const std::string& s) {
    // Iterators do not convert to int, so the braces copy the range, one element for each byte,
    // zeros included.
    return {s.begin(), s.end()};
}
std::vector<int> UnitsOf(const std::u16string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

// Both ways: the units encode to exactly these bytes, and the bytes decode to them again.
TEST(Wtf8, EncodesEveryUtf16StringAndDecodesItBack) {
    // The strings with a zero inside give their length, 6, since a bare literal would end at the
    // zero. Literals are split before a "b" because a hex escape would take that letter as another
    // digit. A lead joins only the trail right after it: in D83D D83D DE00 the first stays alone
    // as ED A0 BD, and the other two make U+1F600.
    const struct {
        const char* what;
        std::u16string units;
        std::string bytes;
    } cases[] = {
        {"nothing", u"", ""},
        {"ASCII and a zero", std::u16string(u"a/\\b\0z", 6), std::string("a/\\b\0z", 6)},
        {"the last of one byte", u"\u007F", "\x7F"},
        {"the first of two bytes", u"\u0080", "\xC2\x80"},
        {"a Latin letter", u"caf\u00E9", "caf\xC3\xA9"},
        {"the last of two bytes", u"\u07FF", "\xDF\xBF"},
        {"the first of three bytes", u"\u0800", "\xE0\xA0\x80"},
        {"kana", u"\u70B9\u3042.txt", "\xE7\x82\xB9\xE3\x81\x82.txt"},
        {"the last before the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
        {"the first after the surrogates", u"\uE000", "\xEE\x80\x80"},
        {"the last of three bytes", u"\uFFFF", "\xEF\xBF\xBF"},
        {"a pair is one character", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"the first pair", u"\U00010000", "\xF0\x90\x80\x80"},
        {"the last pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"a lead alone",
         u"a\xD800"
         u"b",
         "a\xED\xA0\x80"
         "b"},
        {"a lead at the end", u"a\xDBFF", "a\xED\xAF\xBF"},
        {"a trail alone", u"\xDC00", "\xED\xB0\x80"},
        {"the last trail alone", u"\xDFFF", "\xED\xBF\xBF"},
        {"a trail before a lead", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
        {"two leads and a trail", u"\xD83D\xD83D\xDE00", "\xED\xA0\xBD\xF0\x9F\x98\x80"},
        {"a pair and a trail", u"\xD83D\xDE00\xDE00", "\xF0\x9F\x98\x80\xED\xB8\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BytesOf(WtfEightOfUtf16(c.units)), BytesOf(c.bytes));
        EXPECT_EQ(UnitsOf(Utf16OfWtfEight(c.bytes)), UnitsOf(c.units));
    }
}

TEST(Wtf8, GivesOneReplacementForEachByteThatStartsNoCharacter) {
    const std::u16string bad(1, u'\uFFFD');
    // After a failure decoding resumes at the very next byte, so E0 80 AF gives three
    // replacements, while C3 C3 A9 gives one and then a whole U+00E9.
    const struct {
        const char* what;
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"a continuation byte alone",
         "a\x80"
         "b",
         u"a" + bad + u"b"},
        {"a run of them", "\xBF\x80", bad + bad},
        {"bytes no form starts with", "\xC0\xC1\xF5\xFF", bad + bad + bad + bad},
        {"an overlong slash", "\xC0\xAF", bad + bad},
        {"an overlong three-byte form", "\xE0\x80\xAF", bad + bad + bad},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", bad + bad + bad + bad},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
        {"a form cut by the end", "a\xE3\x81", u"a" + bad + bad},
        {"a form cut by a character",
         "\xE3\x81"
         "b",
         bad + bad + u"b"},
        {"a four-byte form cut short",
         "\xF0\x9F\x98"
         "a",
         bad + bad + bad + u"a"},
        {"a lead byte before a valid form", "\xC3\xC3\xA9", bad + u"\u00E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnitsOf(Utf16OfWtfEight(c.bytes)), UnitsOf(c.units));
    }
}

TEST(Wtf8, APairWrittenAsTwoThreeByteFormsIsJoined) {
    const std::string separate = "\xED\xA0\xBD\xED\xB8\x80";  // U+D83D, then U+DE00
    EXPECT_EQ(UnitsOf(Utf16OfWtfEight(separate)), UnitsOf(u"\U0001F600"));
    // Encoding again gives the single four-byte form, so these six bytes do not come back as they
    // were.
    EXPECT_EQ(BytesOf(WtfEightOfUtf16(Utf16OfWtfEight(separate))), BytesOf("\xF0\x9F\x98\x80"));
}

// Every code unit, alone and between the neighbours that could join with it or be
// mistaken for part of its form.
TEST(Wtf8, EveryUnitSurvivesTheRoundTripInAnyCompany) {
    // Both ends of the lead range and of the trail range are here, besides units of one, two and
    // three bytes.
    const std::u16string neighbours = {u'a', 0x7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFF};
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const char16_t u = static_cast<char16_t>(unit);
        const std::u16string alone(1, u);
        ASSERT_EQ(Utf16OfWtfEight(WtfEightOfUtf16(alone)), alone) << unit;
        for (const char16_t n : neighbours) {
            // Order matters: D800 before DC00 is one character of four bytes, DC00 before D800 two
            // forms of three.
            for (const std::u16string& s : {std::u16string{n, u}, std::u16string{u, n}}) {
                ASSERT_EQ(Utf16OfWtfEight(WtfEightOfUtf16(s)), s) << unit << " " << int(n);
            }
        }
    }
}
