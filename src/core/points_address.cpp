/*
 * Turns a point set into a link fragment and back. Writing joins the coordinates directly; reading
 * checks the key, bounds the raw length, decodes the escapes once, then cuts entries off the front
 * of the decoded text and parses both halves strictly. A fragment without the key gives an empty
 * optional, whereas a malformed or oversized set throws.
 */
#include "core/points_address.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/errors.h"

namespace {

constexpr std::string_view kKey = "points=";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes, as a link may come back from a program that escaped it; a "%" that starts
// no escape stands for itself.
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound asks for two characters after the "%", so a cut-off "%3" at the end is copied
        // as it stands; "%3B" becomes 3 * 16 + 11 = 59, a ";".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::optional<std::int32_t> Integer(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12x" stops short of end, and "+5" or " 5" does not parse
    // at all, as from_chars takes no sign but a minus.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

[[noreturn]] void RefuseEntry(std::size_t entry) {
    throw IOError(ioInvalidNumber,
                  "アドレスの " + std::to_string(entry) + " 番目の点が正しくありません");
}

}  // namespace

std::string PointsFragment(std::span<const Point> points) {
    if (points.empty()) return {};
    std::string out(kKey);
    for (const Point& p : points) {
        if (out.size() > kKey.size()) out += ';';
        out += std::to_string(p.X) + ',' + std::to_string(p.Y);
    }
    return out;
}

std::optional<PointList> PointsOfFragment(std::string_view fragment) {
    if (fragment.starts_with('#')) fragment.remove_prefix(1);
    if (!fragment.starts_with(kKey)) return std::nullopt;
    fragment.remove_prefix(kKey.size());
    static_assert(MaxPoints == 1000, "the message names the limit");
    // Checked before decoding, which never lengthens the text, so the decoded copy is bounded too.
    if (fragment.size() > kLongestFragment) {
        throw IOError(ioInvalidNumber, "アドレスの点が 1000 個を超えています");
    }
    const std::string text = Unescaped(fragment);
    PointList points;
    std::string_view rest = text;
    // A ";" after the last entry, as a hand-typed list may have, ends the list.
    if (rest.ends_with(';')) rest.remove_suffix(1);
    for (std::size_t entry = 1; !rest.empty(); ++entry) {
        const std::size_t end = rest.find(';');
        const std::string_view item = rest.substr(0, end);
        // npos + 1 would wrap to 0 and read the same entry again without end, so the last entry
        // empties rest explicitly.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t comma = item.find(',');
        if (comma == std::string_view::npos) RefuseEntry(entry);
        const auto x = Integer(item.substr(0, comma));
        const auto y = Integer(item.substr(comma + 1));
        if (!x || !y) RefuseEntry(entry);
        if (points.size() == std::size_t(MaxPoints)) {
            throw IOError(ioInvalidNumber, "アドレスの点が 1000 個を超えています");
        }
        points.push_back({*x, *y});
    }
    return points;
}
