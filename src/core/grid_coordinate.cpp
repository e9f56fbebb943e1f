/*
 * Trims the text, then parses it whole as one decimal integer; any failed check yields nullopt.
 */
#include "core/grid_coordinate.h"

#include <charconv>

#include "core/point.h"

std::optional<std::int32_t> GridCoordinateOf(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    // A non-blank exists here, so the trimmed text is never empty and front() is valid.
    text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
    // from_chars would take a leading minus; a digit first rules out every sign.
    if (text.front() < '0' || text.front() > '9') return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" parses as 12 but stops at the point, so end rejects it; digits beyond 32 bits set
    // error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value > kSquareSide) return std::nullopt;
    return value;
}
