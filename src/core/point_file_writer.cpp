/*
 * Builds the text of a point list in one string, either as a point file or as a tab-separated
 * table. Both forms share one row loop and differ in first line, separator and line end. Points
 * come out in the order given, unchecked.
 */
#include "core/point_file_writer.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest 64-bit value has 20 characters, so to_chars has room and its error code needs no
    // test.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

// One line per point: x, the separator, y, the line end.
void AppendPoints(std::string& out, std::span<const Point> points, std::string_view separator,
                  std::string_view lineEnd) {
    for (const Point& p : points) {
        AppendInteger(out, p.X);
        out += separator;
        AppendInteger(out, p.Y);
        out += lineEnd;
    }
}

}  // namespace

std::string FormatPointFile(std::span<const Point> points) {
    std::string out;
    // "-2147483648   -2147483648\r\n" is the longest line.
    out.reserve(24 + points.size() * 27);
    AppendInteger(out, static_cast<std::int64_t>(points.size()));
    out += "\r\n";
    AppendPoints(out, points, "   ", "\r\n");
    return out;
}

std::string FormatPointTable(std::span<const Point> points) {
    std::string out = "x\ty\n";
    out.reserve(out.size() + points.size() * 24);
    AppendPoints(out, points, "\t", "\n");
    return out;
}
