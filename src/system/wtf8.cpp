/*
 * Converts between UTF-16 and WTF-8 one code point at a time: each direction decodes the next one,
 * appends it in the other form and moves on by what it consumed. Unpaired surrogates pass through
 * both ways as ordinary three-byte values, and malformed bytes become replacement characters, so
 * neither direction reports a failure.
 */
#include "system/wtf8.h"

#include <cstddef>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsLeadSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsTrailSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendWtfEight(std::string& out, char32_t c) {
    const auto byte = [&](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // The 20 bits left after the subtraction are split ten and ten: U+1F600 leaves 0xF600,
        // which gives 0xD83D and 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
}

struct Decoded {
    char32_t c;
    std::size_t length;  // 0: no well-formed sequence starts here
};

// The code point whose sequence starts at bytes[at], surrogates included.
Decoded DecodeAt(std::string_view bytes, std::size_t at) {
    // Needs at < bytes.size(): the first byte is read unchecked, and the subtraction below relies
    // on it too.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return {first, 1};
    // The sequence's length, the lead byte's share of the value, and the least value the
    // length may carry (below it, the form is overlong).
    struct Form {
        std::size_t length;
        char32_t c;
        char32_t least;
    };
    Form form{};
    // 0xC0 and 0xC1 could only start overlong forms, and a lead above 0xF4 only values beyond
    // U+10FFFF.
    if (first >= 0xC2 && first <= 0xDF) {
        form = {2, char32_t{first} & 0x1F, 0x80};
    } else if (first >= 0xE0 && first <= 0xEF) {
        form = {3, char32_t{first} & 0x0F, 0x800};
    } else if (first >= 0xF0 && first <= 0xF4) {
        form = {4, char32_t{first} & 0x07, 0x10000};
    } else {
        return {0, 0};
    }
    auto [length, c, least] = form;
    if (bytes.size() - at < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {0, 0};
        c = c << 6 | (byte(i) & 0x3F);
    }
    // E0 80 AF would give 0x2F, below 0x800, and is refused. Surrogates are let through here,
    // where strict UTF-8 refuses them; without that a name holding a lone one could not make the
    // trip back.
    if (c < least || c > 0x10FFFF) return {0, 0};
    return {c, length};
}

}  // namespace

std::string WtfEightOfUtf16(std::u16string_view units) {
    std::string out;
    // Three bytes a unit is the most needed, as a pair takes four for its two units.
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (IsLeadSurrogate(c) && i + 1 < units.size() && IsTrailSurrogate(units[i + 1])) {
            // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the increment consumes the
            // trail unit.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        AppendWtfEight(out, c);
    }
    return out;
}

std::u16string Utf16OfWtfEight(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded decoded = DecodeAt(bytes, at);
        if (decoded.length == 0) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so that a good character after a cut one is kept: E2 82 41
            // gives two replacements, then "A".
            ++at;
        } else {
            AppendUtf16(out, decoded.c);
            at += decoded.length;
        }
    }
    return out;
}
