#include "core/point_file_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/errors.h"

namespace {

constexpr char kCtrlZ = '\x1A';
// What a UTF-16 code unit beyond ASCII reads as: a byte that is no blank and no part of
// any number.
constexpr char kNotAscii = '\x80';
static_assert(MaxPoints == 1000, "the count's error message names the limit");

// A run's magnitude is held here once it passes it: far beyond any 32-bit value, and
// low enough that one more digit cannot overflow.
constexpr std::uint64_t kMagnitudeBound = std::uint64_t{1} << 40;

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}
unsigned DecimalDigit(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';  // above 9: none
}
unsigned HexDigit(char c) {
    const unsigned digit = DecimalDigit(c);
    if (digit <= 9) return digit;
    const unsigned letter = (static_cast<unsigned char>(c) | 0x20u) - 'a';
    return letter < 6 ? 10 + letter : 16;  // 16: none
}

// The common run, a decimal number of at most nine digits with an optional minus that
// ends at a blank inside the piece, read in one go; nothing (and p unmoved) for any other,
// which the general NumberRun then takes byte by byte.
std::optional<std::int32_t> TakeShortDecimal(const char*& p, const char* end) {
    const char* q = p;
    const bool negative = *q == '-';
    if (negative) ++q;
    const char* const digits = q;
    std::int32_t value = 0;
    for (unsigned digit; q < end && q - digits < 9 && (digit = DecimalDigit(*q)) <= 9; ++q) {
        value = value * 10 + static_cast<std::int32_t>(digit);
    }
    if (q == digits || q == end || !IsBlank(*q)) return std::nullopt;
    p = q;
    return negative ? -value : value;
}

}  // namespace

bool PointFileParser::NumberRun::Take(const char*& p, const char* end) {
    while (p < end) {
        const char c = *p;
        if (IsBlank(c)) return true;
        switch (form_) {
            case Form::None:
                ++p;
                if (c == '+' || c == '-') {
                    form_ = Form::Sign;
                    negative_ = c == '-';
                } else if (c == '0') {
                    form_ = Form::Zero;
                } else if (DecimalDigit(c) <= 9) {
                    form_ = Form::Decimal;
                    magnitude_ = DecimalDigit(c);
                } else if (c == '$' || c == 'x' || c == 'X') {
                    form_ = Form::HexPrefix;
                } else {
                    form_ = Form::Invalid;
                }
                break;
            case Form::Sign:
                // A sign takes decimal digits only: "-0x5" ends as no number.
                form_ = DecimalDigit(c) <= 9 ? Form::Decimal : Form::Invalid;
                break;
            case Form::Zero:
                // "0x" and "0X" open a hexadecimal number; other digits a decimal one.
                if (c == 'x' || c == 'X') {
                    ++p;
                    form_ = Form::HexPrefix;
                    break;
                }
                form_ = Form::Decimal;
                [[fallthrough]];
            case Form::Decimal:
                for (unsigned digit; p < end && (digit = DecimalDigit(*p)) <= 9; ++p) {
                    magnitude_ = std::min(magnitude_ * 10 + digit, kMagnitudeBound);
                }
                if (p < end && !IsBlank(*p)) form_ = Form::Invalid;
                break;
            case Form::HexPrefix:
                form_ = HexDigit(c) < 16 ? Form::Hex : Form::Invalid;
                break;
            case Form::Hex:
                for (unsigned digit; p < end && (digit = HexDigit(*p)) < 16; ++p) {
                    magnitude_ = std::min(magnitude_ * 16 + digit, kMagnitudeBound);
                }
                if (p < end && !IsBlank(*p)) form_ = Form::Invalid;
                break;
            case Form::Invalid:
                while (p < end && !IsBlank(*p)) ++p;
                break;
        }
    }
    return false;
}

std::int32_t PointFileParser::NumberRun::Value() const {
    switch (form_) {
        case Form::Zero:
            return 0;
        case Form::Decimal:
            if (negative_ && magnitude_ <= std::uint64_t{1} << 31) {
                return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude_));
            }
            if (!negative_ && magnitude_ <= INT32_MAX) return static_cast<std::int32_t>(magnitude_);
            break;
        case Form::Hex:
            // The 32-bit pattern: "$FFFFFFFF" is -1.
            if (magnitude_ <= UINT32_MAX) {
                return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude_));
            }
            break;
        default:
            break;
    }
    throw IOError(ioInvalidNumber);
}

std::optional<std::int32_t> PointFileParser::NumberOf(std::string_view run) {
    NumberRun number;
    const char* p = run.data();
    const char* const end = p + run.size();
    // A blank inside the run ends it early: what stands on is another run.
    if (run.empty() || number.Take(p, end)) return std::nullopt;
    try {
        return number.Value();
    } catch (const IOError&) {
        return std::nullopt;
    }
}

bool PointFileParser::TakePointLine(const char*& p, const char* end) {
    const char* q = p;
    while (q < end && IsBlank(*q)) ++q;
    if (q == end) return false;
    const auto x = TakeShortDecimal(q, end);
    if (!x) return false;
    while (q < end && IsBlank(*q)) ++q;
    if (q == end) return false;
    const auto y = TakeShortDecimal(q, end);
    if (!y) return false;
    const std::size_t index = coordinates_ / 2;
    const bool last = index + 1 == points_.size();
    if (!last) {
        while (q < end && *q != '\r' && *q != '\n') ++q;
        if (end - q < 2) return false;  // the line end, and the byte that may pair with it
        if (*q++ == '\r' && *q == '\n') ++q;
    }
    points_[index] = {*x, *y};
    coordinates_ += 2;
    if (last) step_ = Step::Complete;
    p = q;
    return !last;
}

void PointFileParser::TakeCount(std::int32_t count) {
    if (count < 0 || count > MaxPoints) {
        throw IOError(ioInvalidNumber, "点の数が 0 から 1000 の範囲外です");
    }
    points_.resize(static_cast<std::size_t>(count));
    step_ = count == 0 ? Step::Complete : Step::RestOfLine;
}

inline void PointFileParser::TakeNumber(std::int32_t value) {
    if (step_ == Step::Count) return TakeCount(value);
    Point& point = points_[coordinates_ / 2];
    if (coordinates_++ % 2 == 0) {
        point.X = value;
        return;
    }
    point.Y = value;
    step_ = coordinates_ == 2 * points_.size() ? Step::Complete : Step::RestOfLine;
}

bool PointFileParser::Feed(std::string_view piece) {
    if (step_ == Step::Complete || ended_) return true;
    if (encoding_ == Encoding::Undecided) {
        TakeHead(piece);
        if (encoding_ == Encoding::Undecided) return false;
        // The first bytes were no mark: they are read first, as they stand.
        const std::string_view head(head_, headSize_);
        headSize_ = 0;
        if (FeedBytes(head)) return true;
    }
    return encoding_ == Encoding::Bytes ? FeedBytes(piece) : FeedUtf16(piece);
}

void PointFileParser::TakeHead(std::string_view& piece) {
    static constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
    while (!piece.empty() && encoding_ == Encoding::Undecided) {
        head_[headSize_++] = piece.front();
        piece.remove_prefix(1);
        const auto byte = [&](int i) { return static_cast<unsigned char>(head_[i]); };
        if (byte(0) == 0xFF || byte(0) == 0xFE) {
            if (headSize_ < 2) continue;
            if (byte(0) == 0xFF && byte(1) == 0xFE) {
                encoding_ = Encoding::Utf16LittleEndian;
                headSize_ = 0;
            } else if (byte(0) == 0xFE && byte(1) == 0xFF) {
                encoding_ = Encoding::Utf16BigEndian;
                headSize_ = 0;
            } else {
                encoding_ = Encoding::Bytes;
            }
        } else if (byte(headSize_ - 1) != kUtf8Mark[headSize_ - 1]) {
            encoding_ = Encoding::Bytes;
        } else if (headSize_ == 3) {
            encoding_ = Encoding::Bytes;
            headSize_ = 0;
        }
    }
}

bool PointFileParser::FeedBytes(std::string_view piece) {
    if (step_ == Step::Complete || ended_) return true;
    const char* end = piece.data() + piece.size();
    if (const void* ctrlZ = std::memchr(piece.data(), kCtrlZ, piece.size())) {
        end = static_cast<const char*>(ctrlZ);
        ended_ = true;
    }
    Take(piece.data(), end);
    return step_ == Step::Complete || ended_;
}

bool PointFileParser::FeedUtf16(std::string_view piece) {
    const bool little = encoding_ == Encoding::Utf16LittleEndian;
    // Decoded a block at a time; the unit 001A becomes the byte 1A, which ends the file.
    char decoded[4096];
    std::size_t count = 0;
    for (const char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        if (oddByte_ < 0) {
            oddByte_ = byte;
            continue;
        }
        const unsigned unit =
            little ? unsigned(oddByte_) | byte << 8 : unsigned(oddByte_) << 8 | byte;
        oddByte_ = -1;
        decoded[count++] = unit < 0x80 ? static_cast<char>(unit) : kNotAscii;
        if (count == sizeof decoded) {
            if (FeedBytes(std::string_view(decoded, count))) return true;
            count = 0;
        }
    }
    return FeedBytes(std::string_view(decoded, count));
}

void PointFileParser::Take(const char* p, const char* end) {
    while (p < end) {
        switch (step_) {
            case Step::Count:
            case Step::Coordinate: {
                if (!run_.Started()) {
                    if (step_ == Step::Coordinate && coordinates_ % 2 == 0) {
                        while (TakePointLine(p, end)) {
                        }
                        if (step_ == Step::Complete) return;
                    }
                    while (p < end && IsBlank(*p)) ++p;
                    if (p == end) return;
                    if (const auto value = TakeShortDecimal(p, end)) {
                        TakeNumber(*value);
                        break;
                    }
                }
                if (!run_.Take(p, end)) return;  // the run goes on in the next piece
                const std::int32_t value = run_.Value();
                run_ = NumberRun();
                TakeNumber(value);
                break;
            }
            case Step::RestOfLine:
                if (crSeen_) {
                    crSeen_ = false;
                    if (*p == '\n') ++p;
                    step_ = Step::Coordinate;
                    break;
                }
                while (p < end && *p != '\r' && *p != '\n') ++p;
                if (p == end) return;
                if (*p++ == '\r') {
                    crSeen_ = true;
                } else {
                    step_ = Step::Coordinate;
                }
                break;
            case Step::Complete:
                return;
        }
    }
}

PointList PointFileParser::Finish() {
    // A file too short to hold a mark is read as it stands; a lone last byte of a UTF-16
    // file makes no code unit, so it is no part of a number.
    if (encoding_ == Encoding::Undecided) {
        encoding_ = Encoding::Bytes;
        FeedBytes(std::string_view(head_, headSize_));
    } else if (oddByte_ >= 0) {
        oddByte_ = -1;
        FeedBytes(std::string_view(&kNotAscii, 1));
    }
    // The end of the file ends a run that was still going on.
    if (step_ != Step::Complete && run_.Started()) {
        const std::int32_t value = run_.Value();
        run_ = NumberRun();
        TakeNumber(value);
    }
    if (step_ == Step::Count) return {};  // nothing but blanks: no points
    if (step_ != Step::Complete) throw IOError(ioReadPastEnd);
    return std::move(points_);
}

PointList ParsePointFile(std::string_view bytes) {
    PointFileParser parser;
    parser.Feed(bytes);
    return parser.Finish();
}
