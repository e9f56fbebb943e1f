/*
 * Turns the bytes of a point file into points, or throws IOError at the first number that breaks
 * the format. ParsePointFile drives a PointFileText, whose position only moves forward, so the
 * calls must follow the file's order: count, rest of line, then x, y and rest of line for each
 * point. Each run of non-blank bytes is cut out first and then tried as decimal and as
 * hexadecimal.
 */
#include "pointfile/point_file_reader.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/errors.h"

namespace {

constexpr char kCtrlZ = '\x1A';
static_assert(MaxFilePoints == 1000, "the count's error message names the limit");

// The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and pass
// as blanks.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// from_chars over the whole text; nothing unless every byte belongs to the number.
template <typename Integer>
std::optional<Integer> WholeNumber(std::string_view text, int base) {
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Checking for a digit after the sign rejects "+-5", which would otherwise reach from_chars as
// "-5" and be accepted.
std::optional<std::int32_t> ParseDecimal(std::string_view run) {
    const bool plus = run.starts_with('+');
    if (plus) run.remove_prefix(1);
    // from_chars takes a minus itself, but never after a plus.
    const std::string_view digits = !plus && run.starts_with('-') ? run.substr(1) : run;
    if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
    return WholeNumber<std::int32_t>(run, 10);
}

std::optional<std::int32_t> ParseHexadecimal(std::string_view run) {
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!run.starts_with(prefix)) continue;
        const std::string_view digits = run.substr(prefix.size());
        if (digits.empty() || !IsHexDigit(digits.front())) return std::nullopt;
        // Parsed unsigned so that all 32 bits can be used: "$FFFFFFFF" becomes -1, while decimal
        // 4294967295 is out of range and rejected.
        const auto pattern = WholeNumber<std::uint32_t>(digits, 16);
        if (!pattern) return std::nullopt;
        return static_cast<std::int32_t>(*pattern);
    }
    return std::nullopt;
}

std::optional<std::int32_t> ParseInteger(std::string_view run) {
    if (auto value = ParseDecimal(run)) return value;
    return ParseHexadecimal(run);
}

// The file's text up to its end or its first Ctrl-Z, read front to back.
class PointFileText {
  public:
    // Cutting here keeps Ctrl-Z from being read as a blank, since 0x1A is below 0x20. Without one,
    // find gives npos and the whole text stays.
    explicit PointFileText(std::string_view bytes) : text_(bytes.substr(0, bytes.find(kCtrlZ))) {}

    // The next number; nothing when only blanks remain.
    std::optional<std::int32_t> ReadInteger() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        if (pos_ == text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
        const auto value = ParseInteger(text_.substr(start, pos_ - start));
        if (!value) throw IOError(ioInvalidNumber);
        return value;
    }

    // A number that the count has announced: the file must not end before it.
    std::int32_t ReadAnnouncedInteger() {
        const auto value = ReadInteger();
        if (!value) throw IOError(ioReadPastEnd);
        return *value;
    }

    // Starts at the byte that ended the last number, so a line end directly after it is the one
    // consumed.
    void SkipRestOfLine() {
        const std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            pos_ = text_.size();
        } else {
            pos_ = end + 1;
            if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        }
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

FilePoints ParsePointFile(std::string_view bytes) {
    PointFileText file(bytes);
    const std::int32_t count = file.ReadInteger().value_or(0);
    // Must precede the cast to size_t below, which would turn a negative count into a huge size.
    if (count < 0 || count > MaxFilePoints) {
        throw IOError(ioInvalidNumber, "点の数が 0 から 1000 の範囲外です");
    }
    file.SkipRestOfLine();
    FilePoints points(static_cast<std::size_t>(count));
    for (FilePoint& p : points) {
        p.X = file.ReadAnnouncedInteger();
        p.Y = file.ReadAnnouncedInteger();
        file.SkipRestOfLine();
    }
    return points;
}
