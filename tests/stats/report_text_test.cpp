// The text pieces of a report: the equation and the JSON strings and numbers.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "stats/file_report.h"
#include "stats/json_text.h"
#include "stats/strict_json.h"
#include "support/same_bits.h"

namespace {

TEST(EquationText, IsWrittenInTheCaptionsNumberFormat) {
    struct Case {
        long double slope, intercept;
        const char* separator;
        const char* text;
    };
    const Case cases[] = {
        {1.5L, 10.0L / 3, ".", "y = 1.5 x + 3.3333"},
        {1.5L, -10.0L / 3, ".", "y = 1.5 x - 3.3333"},
        {-0.5L, 0.0L, ".", "y = -0.5 x + 0"},
        {-0.5L, -0.0L, ".", "y = -0.5 x + 0"},
        {2.0L, -1.234567e-7L, ".", "y = 2 x - 1.2346E-7"},
        {123456789.0L, 100.0L, ".", "y = 1.2346E8 x + 100"},
        {1.5L, -10.0L / 3, ",", "y = 1,5 x - 3,3333"},
    };
    for (const Case& c : cases) {
        Regression r;
        r.Slope = c.slope;
        r.Intercept = c.intercept;
        EXPECT_EQ(EquationText(r, c.separator), c.text);
    }
}

// The JSON grammar's number: what strict readers accept.
bool IsJsonNumber(const std::string& text) {
    static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
    return std::regex_match(text, number);
}

TEST(JsonNumber, ReadsBackToTheSameExtendedValue) {
    const long double values[] = {1.5L,
                                  10.0L / 3,
                                  -0.0L,
                                  0.0L,
                                  0.98198050606196571571L,
                                  std::nextafter(1.0L, 2.0L),
                                  std::nextafter(1.0L, 0.0L),
                                  -123456789.123456789123L,
                                  1e-5L,
                                  1e25L / 3,
                                  LDBL_MAX,
                                  -LDBL_MAX,
                                  LDBL_MIN,
                                  LDBL_TRUE_MIN,
                                  std::sqrt(2.0L) * 1e300L};
    for (const long double v : values) {
        const std::string text = JsonNumber(v);
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsJsonNumber(text));
        EXPECT_TRUE(SameBits(std::strtold(text.c_str(), nullptr), v));
    }
}

TEST(JsonNumber, WritesWhatStdToCharsWritesForTheSameValue) {
    // The text comes from the core's exact conversion; the C++ library's general format with
    // 21 digits is the oracle, over every binade the results of a regression reach and the
    // edges of the 80-bit range.
    std::vector<long double> values = {0.0L,     -0.0L,         1e-5L,     1e-4L,
                                       1e20L,    1e21L,         LDBL_MAX,  -LDBL_MAX,
                                       LDBL_MIN, LDBL_TRUE_MIN, 10.0L / 3, 0.98198050606196571571L};
    for (int e = -200; e <= 200; ++e) values.push_back(std::ldexp(1.0L / 3, e));
    for (const long double v : values) {
        char expected[64];
        const auto end = std::to_chars(std::begin(expected), std::end(expected), v,
                                       std::chars_format::general, 21)
                             .ptr;
        EXPECT_EQ(JsonNumber(v), std::string(expected, end)) << std::hexfloat << v;
    }
}

TEST(JsonNumber, DropsTrailingZeros) {
    EXPECT_EQ(JsonNumber(1.5L), "1.5");
    EXPECT_EQ(JsonNumber(-0.5L), "-0.5");
    EXPECT_EQ(JsonNumber(10.0L), "10");
}

TEST(JsonString, ReadsBackAsTheSameText) {
    const std::string texts[] = {"points.txt",         "a \"quoted\" name",
                                 "back\\slash",        "line\nbreak\tand\rcontrol\x01\x1f",
                                 "相関係数 = 0.98198", "/tmp/x y/ファイル.txt"};
    for (const std::string& text : texts) {
        const std::string literal = JsonString(text);
        SCOPED_TRACE(literal);
        ASSERT_TRUE(IsStrictJson("[" + literal + "]"));
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString("[" + literal + "]"));
        EXPECT_EQ(doc.array().at(0).toString().toStdString(), text);
    }
}

// A strict reader refuses a raw control character in a string; Qt's parser takes it, so
// the escapes are held to their exact form.
TEST(JsonString, EscapesEveryControlCharacter) {
    for (int byte = 0x00; byte < 0x20; ++byte) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\u%04x", unsigned(byte));
        const std::string escape = byte == '\n'   ? "\\n"
                                   : byte == '\r' ? "\\r"
                                   : byte == '\t' ? "\\t"
                                                  : hex;
        const std::string text = std::string("a") + char(byte) + "z";
        const std::string literal = JsonString(text);
        SCOPED_TRACE(escape);
        EXPECT_EQ(literal, "\"a" + escape + "z\"");
        EXPECT_TRUE(IsStrictJson("[" + literal + "]"));
    }
    EXPECT_EQ(JsonString(std::string("\x1f\0\x1f", 3)), R"("\u001f\u0000\u001f")");
}

// A name is written as Qt reads UTF-8, each byte that is not part of a valid sequence
// replaced by U+FFFD, except that a byte order mark at its start is kept: it is part of
// the name.
TEST(JsonString, WritesANameCharacterForCharacter) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"caf\xE9.txt", "caf" + bad + ".txt"},  // Latin-1: é is the single byte E9
        {bom + "points.txt", bom + "points.txt"},
        {bom + bom + "points.txt", bom + bom + "points.txt"},
        {bom, bom},
        {bom + "caf\xE9.txt", bom + "caf" + bad + ".txt"},
        {"\xFF" + bom, bad + bom},
        {"x/" + bom + "y", "x/" + bom + "y"},
        {"\xE7\x82\xB9.txt", "\xE7\x82\xB9.txt"},
        // Cut short by the end: one U+FFFD for each byte.
        {"a\xE7\x82", "a" + bad + bad},
        {"\xF0\x9F\x98", bad + bad + bad},
        // Cut short by a byte that does not continue it, overlong, a surrogate.
        {"\xE7\x82z", bad + bad + "z"},
        {"\xC0\x80", bad + bad},
        {"\xED\xA0\x80", bad + bad + bad},
    };
    for (const Case& c : cases) {
        const std::string literal = JsonString(c.bytes);
        SCOPED_TRACE(literal);
        EXPECT_EQ(literal, "\"" + c.text + "\"");
        EXPECT_TRUE(IsStrictJson("[" + literal + "]"));
    }
}

}  // namespace
