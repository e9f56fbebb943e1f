#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/point.h"
#include "core/point_file_reader.h"
#include "core/point_text_reader.h"

// The forms in which points come, told apart by a file's name, and one reader over them.

// A file whose name ends in ".csv" or ".tsv", in any case, holds a table (or a point
// file's text), and is read as ParsePointText reads one.
bool IsTableFileName(std::string_view name);

// The forms in which points come: a point file, a table (or a point file's text, as a
// paste takes it) and a page's address (points_address.h).
enum class PointFormat { PointFile, Table, Address };

// The name Store offers after a Read of the named file: the same, but a table's with ".txt"
// in place of its ending, since Store writes a point file and never overwrites a
// spreadsheet's file with one unasked.
std::string StoreNameFor(std::string_view readName);

// A file's form by its name: a table where IsTableFileName says so, else a point file.
PointFormat FormatOfFileName(std::string_view name);

// The reader of one form, with the same Feed and Finish for each.
class PointParser {
  public:
    explicit PointParser(PointFormat format);
    bool Feed(std::string_view piece);
    PointList Finish();

  private:
    // An address is short: it is gathered whole (up to a bound past any set's), then read.
    struct AddressParser {
        bool Feed(std::string_view piece);
        PointList Finish();
        std::string text;
    };
    std::variant<PointFileParser, PointTextParser, AddressParser> parser_;
};
