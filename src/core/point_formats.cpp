/*
 * Tells the form of a set of points from a file's name and reads each form through one Feed and
 * Finish. The constructor picks the variant's alternative once, and both calls then go to it
 * through std::visit. An address is only gathered during Feed and is parsed in Finish.
 */
#include "core/point_formats.h"

#include <algorithm>

#include "core/points_address.h"

bool IsTableFileName(std::string_view name) {
    if (name.size() < 4) return false;
    std::string ending(name.substr(name.size() - 4));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return ending == ".csv" || ending == ".tsv";
}

std::string StoreNameFor(std::string_view readName) {
    if (!IsTableFileName(readName)) return std::string(readName);
    return std::string(readName.substr(0, readName.size() - 4)) + ".txt";
}

PointFormat FormatOfFileName(std::string_view name) {
    return IsTableFileName(name) ? PointFormat::Table : PointFormat::PointFile;
}

// The variant starts out holding its first alternative, PointFileParser, so PointFormat::PointFile
// needs no branch here. emplace builds the others in place, since a PointTextParser cannot be
// copied.
PointParser::PointParser(PointFormat format) {
    if (format == PointFormat::Table) parser_.emplace<PointTextParser>();
    if (format == PointFormat::Address) parser_.emplace<AddressParser>();
}

bool PointParser::Feed(std::string_view piece) {
    return std::visit([piece](auto& parser) { return parser.Feed(piece); }, parser_);
}

PointList PointParser::Finish() {
    return std::visit([](auto& parser) { return parser.Finish(); }, parser_);
}

// text never grows past kLongestFragment + 1, so the subtraction cannot wrap below zero.
bool PointParser::AddressParser::Feed(std::string_view piece) {
    // One byte past the longest address PointsOfFragment reads is enough to refuse it.
    text.append(piece.substr(0, std::min(piece.size(), kLongestFragment + 1 - text.size())));
    return text.size() > kLongestFragment;
}

PointList PointParser::AddressParser::Finish() {
    // A fragment that holds no set holds no points.
    return PointsOfFragment(text).value_or(PointList{});
}
