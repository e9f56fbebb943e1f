/*
 * Reads points from text handed over in pieces, either as a table or by passing the text on to a
 * PointFileParser. Feed first settles whether a byte order mark opens the text; FeedRows then
 * gathers bytes up to a line end and EndRow judges the row. The first row that is not blank goes
 * through Decide, which fixes the mode for the rest. Finish closes a last row left open and moves
 * the points out, so it comes after the last Feed and serves once.
 */
#include "core/point_text_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/errors.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
static_assert(MaxPoints == 1000, "the message of a table too long names the limit");

// Without the cast, a signed char would make bytes from 0x80 up negative, and the UTF-8 letters of
// a header would count as blanks.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsBlank);
}

// The cells of a row that count, up to three: a third says there are too many.
struct Cells {
    std::array<std::string_view, 3> cell;
    std::size_t count = 0;
};

std::string_view CellText(std::string_view cell) {
    cell = Trimmed(cell);
    // The size test keeps a lone quote, which is both front and back, from making size() - 2 wrap
    // around.
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
        cell = Trimmed(cell.substr(1, cell.size() - 2));
    }
    return cell;
}

// The cells are views into row and last only as long as its bytes do. The order of the separators
// matters: "1,5;2" splits at the semicolon, and its first cell "1,5" is then no whole number.
Cells SplitRow(std::string_view row) {
    Cells cells;
    char separator = 0;
    for (const char c : {'\t', ';', ','}) {
        if (row.find(c) != std::string_view::npos) {
            separator = c;
            break;
        }
    }
    if (separator == 0) {
        // Runs of blanks between the cells.
        row = Trimmed(row);
        while (!row.empty() && cells.count < cells.cell.size()) {
            const auto end = std::find_if(row.begin(), row.end(), IsBlank);
            cells.cell[cells.count++] = row.substr(0, std::size_t(end - row.begin()));
            row = Trimmed(row.substr(std::size_t(end - row.begin())));
        }
        return cells;
    }
    // Empty cells count only where one that is not empty follows them.
    std::size_t filled = 0;
    // start may equal row.size(), so that a separator at the end still yields an empty cell: in
    // "3," the second pass starts at 2 and takes zero bytes.
    for (std::size_t start = 0; start <= row.size() && cells.count < cells.cell.size();) {
        std::size_t end = row.find(separator, start);
        if (end == std::string_view::npos) end = row.size();
        const std::string_view cell = CellText(row.substr(start, end - start));
        cells.cell[cells.count++] = cell;
        if (!cell.empty()) filled = cells.count;
        start = end + 1;
    }
    cells.count = filled;
    return cells;
}

[[noreturn]] void RefuseRow(std::size_t row, const char* what) {
    throw IOError(ioInvalidNumber, std::to_string(row) + " 行目" + what);
}

}  // namespace

PointTextParser::PointTextParser() = default;
PointTextParser::~PointTextParser() = default;

bool PointTextParser::Feed(std::string_view piece) {
    if (!markChecked_) {
        // The mark may come in pieces: its bytes wait until they are whole or are no mark.
        const std::string_view start = piece.substr(0, kUtf8Mark.size() - mark_.size());
        mark_.append(start);
        piece.remove_prefix(start.size());
        // EF BB alone waits here for a third byte; if that is 41, all three go to FeedRows as
        // text.
        if (mark_.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(mark_)) return false;
        markChecked_ = true;
        if (mark_ != kUtf8Mark) FeedRows(mark_);
        mark_.clear();
    }
    FeedRows(piece);
    return complete_;
}

void PointTextParser::FeedRows(std::string_view piece) {
    if (mode_ == Mode::PointFile) {
        complete_ = complete_ || pointFile_->Feed(piece);
        return;
    }
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        // crSeen_ outlives the call, so a CR LF split between two pieces still ends one row and
        // adds one to rowNumber_.
        if (c == '\n' && crSeen_) {
            crSeen_ = false;  // the LF of a CR LF
            continue;
        }
        crSeen_ = c == '\r';
        if (c == '\r' || c == '\n') {
            EndRow();
            if (mode_ == Mode::PointFile) {
                // The head has just shown a point file: the rest, from this line end on,
                // is the point file's.
                return FeedRows(piece.substr(i));
            }
        } else if (mode_ == Mode::Undecided) {
            // Bytes past kLongestRow are dropped, so that memory stays bounded however long a line
            // is.
            if (head_.size() < kLongestRow) head_ += c;
        } else if (row_.size() < kLongestRow) {
            row_ += c;
        }
    }
}

void PointTextParser::EndRow() {
    // Counted before the blank test: with a header in row 1 and a blank row 2, an error in the
    // next row is reported for row 3.
    ++rowNumber_;
    if (mode_ == Mode::Undecided) {
        // Blank rows before the first are remembered only in the count of rows.
        if (IsBlankText(head_)) {
            head_.clear();
            return;
        }
        Decide();
        // head_ is cleared only after this, as TakeRow works on views into it.
        if (mode_ == Mode::Table) TakeRow(head_);
        head_.clear();
        return;
    }
    TakeRow(row_);
    row_.clear();
}

// A number alone is taken as a point file's count. head_ lacks its line end, so the count's run
// may still be open after this Feed; FeedRows passes the line end on next, or Finish closes the
// run.
void PointTextParser::Decide() {
    const Cells cells = SplitRow(head_);
    if (cells.count == 1 && PointFileParser::NumberOf(cells.cell[0])) {
        mode_ = Mode::PointFile;
        pointFile_ = std::make_unique<PointFileParser>();
        complete_ = pointFile_->Feed(head_);
    } else {
        mode_ = Mode::Table;
    }
}

void PointTextParser::TakeRow(std::string_view row) {
    if (IsBlankText(row)) return;
    const Cells cells = SplitRow(row);
    std::optional<std::int32_t> x, y;
    if (cells.count == 2) {
        x = PointFileParser::NumberOf(cells.cell[0]);
        y = PointFileParser::NumberOf(cells.cell[1]);
    }
    // The exchange marks the first row as seen whatever it holds, so at most one row is skipped: a
    // first "x,y" is passed over, a first "1,2" is a point, and a second "x,y" is refused.
    if (!std::exchange(headerChecked_, true) && !(x && y)) return;  // a header
    if (cells.count != 2) RefuseRow(rowNumber_, "の値が 2 つではありません");
    if (!x || !y) RefuseRow(rowNumber_, "の値が整数ではありません");
    // Tested before the push, so the row of the first point too many is the one named.
    if (points_.size() == std::size_t(MaxPoints)) {
        RefuseRow(rowNumber_, "で点が 1000 個を超えました");
    }
    points_.push_back({*x, *y});
}

PointList PointTextParser::Finish() {
    if (!markChecked_) {
        markChecked_ = true;
        // A text that is just EF or EF BB is still waiting in mark_ and is read as text now.
        if (mark_ != kUtf8Mark) FeedRows(mark_);
    }
    // A last row without a line end.
    if (mode_ == Mode::Undecided ? !IsBlankText(head_) : !row_.empty()) EndRow();
    if (mode_ == Mode::PointFile) return pointFile_->Finish();
    // Reached for an empty text, for nothing but blanks and for a header with no rows after it.
    if (points_.empty()) throw IOError(ioInvalidNumber, "点の数値がありません");
    return std::move(points_);
}

PointList ParsePointText(std::string_view bytes) {
    PointTextParser parser;
    parser.Feed(bytes);
    return parser.Finish();
}
