#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/point.h"
#include "core/point_file_reader.h"

// The points in a text that a person hands over from another program: what a spreadsheet
// copies or saves as CSV or TSV, or a point file's text.
// - A text whose first line that is not blank holds one number alone is a point file's text,
//   read by the point file's rules (point_file_reader.h), its errors included.
// - Any other is a table of two whole-number columns. Rows end in CR LF, LF or CR; a row of
//   nothing but blanks is passed over. A row's cells are separated by tabs where it has a
//   tab, else by semicolons where it has one, else by commas where it has one, else by runs
//   of blanks; each cell loses the blanks and the double quotes around it, and empty cells
//   at the end of a row do not count. The first row that is not blank is a header, and
//   skipped, unless it is two numbers. Each other row is two numbers in the forms and the
//   range of a point file's (32 bits), x then y.
// - A UTF-8 byte order mark at the start is skipped.
// A table that breaks the rules raises IOError 106 with a message that names the row (as a
// spreadsheet numbers it, from 1, blank rows counted): a row that is not two cells, a cell
// that is no whole number, more than MaxPoints points, or no point at all.
PointList ParsePointText(std::string_view bytes);

// The same reading, from pieces of the text of any size handed over in order.
class PointTextParser {
  public:
    PointTextParser();
    ~PointTextParser();
    PointTextParser(const PointTextParser&) = delete;
    PointTextParser& operator=(const PointTextParser&) = delete;

    // Takes the next piece. Raises as soon as the bytes so far show an error; true once
    // nothing that follows can change the result.
    bool Feed(std::string_view piece);
    // The points, once the text has ended or Feed has said it needs no more.
    PointList Finish();

    // A row is at most this long; a longer one is judged by its first bytes, which make no
    // two numbers (a header, or a row in error).
    static constexpr std::size_t kLongestRow = 4096;

  private:
    enum class Mode : unsigned char { Undecided, Table, PointFile };

    // Bytes of a table, and of the head before it is decided, row by row.
    void FeedRows(std::string_view piece);
    void EndRow();
    // The head's first line that is not blank has ended (or the text has): it says which
    // the text is.
    void Decide();
    void TakeRow(std::string_view row);

    Mode mode_ = Mode::Undecided;
    std::unique_ptr<PointFileParser> pointFile_;
    // The first bytes, while they may still be a byte order mark.
    std::string mark_;
    bool markChecked_ = false;
    // The bytes that the decision rests on: the first row that is not blank, so far.
    std::string head_;
    // The row being gathered, once the text is a table, and its number from 1.
    std::string row_;
    std::size_t rowNumber_ = 0;
    bool crSeen_ = false;  // the last row ended in CR; an LF right after it is its own
    bool headerChecked_ = false;
    bool complete_ = false;
    PointList points_;
};
