#include "stats/valid_utf8.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the valid sequence at text[at], or 0 where it is invalid; -1 where the
// text ends inside a sequence whose bytes so far are all right.
int SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    int length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t value = 0;
    if (lead <= 0xC1) {
        return 0;  // a continuation byte, or the lead of an overlong two-byte form
    } else if (lead < 0xE0) {
        length = 2, minimum = 0x80, value = lead & 0x1Fu;
    } else if (lead < 0xF0) {
        length = 3, minimum = 0x800, value = lead & 0x0Fu;
    } else if (lead < 0xF5) {
        length = 4, minimum = 0x10000, value = lead & 0x07u;
    } else {
        return 0;
    }
    const std::size_t available = text.size() - at - 1;
    for (std::size_t i = 1; i < std::size_t(length); ++i) {
        if (i > available) return -1;
        if (!IsContinuation(byte(at + i))) return 0;
        value = value << 6 | (byte(at + i) & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < minimum || surrogate || value > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    // Qt drops a byte order mark at the very start; only there.
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (at < text.size()) {
        const int length = SequenceLength(text, at);
        if (length < 0) {
            for (; at < text.size(); ++at) valid += kReplacement;
        } else if (length == 0) {
            valid += kReplacement;
            ++at;
        } else {
            valid += text.substr(at, std::size_t(length));
            at += std::size_t(length);
        }
    }
    return valid;
}
