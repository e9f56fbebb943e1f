#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/point.h"

// The points of a point file, from its bytes:
// - a UTF-8 byte order mark (EF BB BF) at the very start is skipped; a UTF-16 one (FF FE
//   little-endian, FE FF big-endian) makes the rest read as the UTF-16 text it holds, by
//   the same rules: each code unit below 80 stands for that byte, any other (and a lone
//   last byte) for a byte that is neither a blank nor part of a number, so the run it
//   stands in is no number. Any other start is read byte for byte;
// - a Ctrl-Z byte (1A; the code unit 001A in UTF-16) ends the file wherever it stands;
// - numbers are separated by any bytes of value 20 (space) or less, and each run of other
//   bytes is one number, judged whole: decimal with an optional sign, or hexadecimal after
//   "$", "x", "X", "0x" or "0X" taken as a 32-bit pattern; leading zeros are allowed;
// - first comes the count, then x and y of each point; the rest of the line after the
//   count and after each y is skipped, where CR LF, CR alone and LF alone all end a line.
// A file with nothing but blanks holds no points. Values are kept as read, repeats too.
// Nothing after the last announced number is looked at.
//
// Raises IOError 106 for a run that is not a number that fits in 32 bits, 100 when the
// file ends before all the numbers its count announces, and 106 with a message of its
// own for a count outside 0 to MaxPoints.
PointList ParsePointFile(std::string_view bytes);

// The same reading, from pieces of the file of any size handed over in order, so that a
// file is read as it comes in and memory does not grow with it. A run of bytes may span
// any number of pieces; it is still judged whole.
class PointFileParser {
  public:
    // Takes the next piece of the file. Raises as soon as the bytes so far show an error.
    // True once nothing that follows can change the result (the last announced number
    // has been read, or a Ctrl-Z has ended the file): the rest need not be read.
    bool Feed(std::string_view piece);
    // The points, once the file has ended or Feed has said it needs no more. Raises
    // IOError 100 when the file ended early.
    PointList Finish();

    // One run of bytes judged as a number of the file is judged: its value, or nothing for
    // a run that is no number that fits in 32 bits (blanks within it included).
    static std::optional<std::int32_t> NumberOf(std::string_view run);

  private:
    // How the file's bytes become the bytes that the rules read; undecided until its first
    // bytes show whether it opens with a byte order mark.
    enum class Encoding : std::uint8_t { Undecided, Bytes, Utf16LittleEndian, Utf16BigEndian };

    // One run of non-blank bytes, taken a piece at a time without keeping its bytes.
    class NumberRun {
      public:
        // Takes bytes from p up to the next blank, which it leaves; true if one came.
        bool Take(const char*& p, const char* end);
        // The number, once the run has ended; raises IOError 106 if it is none.
        std::int32_t Value() const;
        bool Started() const { return form_ != Form::None; }

      private:
        enum class Form : std::uint8_t { None, Sign, Zero, Decimal, HexPrefix, Hex, Invalid };
        Form form_ = Form::None;
        bool negative_ = false;
        std::uint64_t magnitude_ = 0;  // held at a bound far beyond 32 bits
    };

    enum class Step : std::uint8_t { Count, RestOfLine, Coordinate, Complete };

    // Takes the first bytes of the file until they decide the encoding; what remains of
    // the piece afterwards is left in piece.
    void TakeHead(std::string_view& piece);
    // Feed, for bytes read byte for byte, and for the pieces of a UTF-16 file.
    bool FeedBytes(std::string_view piece);
    bool FeedUtf16(std::string_view piece);
    void Take(const char* p, const char* end);
    // The usual point line, "x blanks y ... line end" with two short decimals, when it
    // lies wholly inside the piece: taken at once, without a step per number. False, with
    // nothing taken, for any other line and after the last point.
    bool TakePointLine(const char*& p, const char* end);
    void TakeNumber(std::int32_t value);
    void TakeCount(std::int32_t count);

    Encoding encoding_ = Encoding::Undecided;
    char head_[3] = {};  // the first bytes, while they might still be a byte order mark
    std::uint8_t headSize_ = 0;
    int oddByte_ = -1;  // the first byte of a UTF-16 code unit whose second is still to come
    Step step_ = Step::Count;
    NumberRun run_;
    bool crSeen_ = false;  // the rest of a line ended in CR; an LF right after it is its own
    bool ended_ = false;   // a Ctrl-Z ended the file
    PointList points_;
    std::size_t coordinates_ = 0;  // read so far: x of point k is number 2k, y 2k + 1
};
