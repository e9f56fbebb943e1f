#include "stats/json_text.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "stats/valid_utf8.h"

static_assert(std::numeric_limits<long double>::max_digits10 == 21);

std::string JsonString(std::string_view text) {
    const std::string valid = ValidUtf8(text);
    std::string literal = "\"";
    for (const char c : valid) {
        switch (c) {
            case '"':
                literal += "\\\"";
                break;
            case '\\':
                literal += "\\\\";
                break;
            case '\n':
                literal += "\\n";
                break;
            case '\r':
                literal += "\\r";
                break;
            case '\t':
                literal += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    literal += escape;
                } else {
                    literal += c;
                }
        }
    }
    literal += '"';
    return literal;
}

std::string JsonNumber(long double v) {
    // to_chars, unlike printf, ignores the locale: the separator is always ".".
    char digits[64];
    const auto result =
        std::to_chars(std::begin(digits), std::end(digits), v, std::chars_format::general,
                      std::numeric_limits<long double>::max_digits10);
    return std::string(digits, result.ptr);
}
