// Any bytes at all, read as a point file both whole and in pieces whose sizes the input
// chooses (its last bytes: how many sizes, then the sizes, down to one byte). Every way of
// cutting gives exactly what the whole buffer gives: the same points or the same error,
// which is one of the reader's I/O errors. Points fit the window's table, and the writer
// stores them so that the reader reads them back unchanged. A file behind a byte order
// mark reads as the same text without it does: a UTF-8 mark is as if absent, and UTF-16
// text as the bytes its code units stand for.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/point_file_reader.h"
#include "core/point_file_writer.h"
#include "fuzz_reading.h"

namespace {

Outcome Read(std::string_view bytes, const std::vector<std::size_t>* pieceSizes) {
    return ReadWith<PointFileParser>(bytes, pieceSizes,
                                     [](std::string_view b) { return ParsePointFile(b); });
}

// The bytes that the code units of UTF-16 text stand for: ASCII as itself, any other unit,
// and a lone last byte, as one byte that is no blank and no part of a number.
std::string Narrowed(std::string_view utf16, bool littleEndian) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(utf16[i]);
        const unsigned second = static_cast<unsigned char>(utf16[i + 1]);
        const unsigned unit = littleEndian ? first | second << 8 : first << 8 | second;
        bytes += unit < 0x80 ? static_cast<char>(unit) : '\x80';
    }
    if (utf16.size() % 2 != 0) bytes += '\x80';
    return bytes;
}

// What the file reads as without its byte order mark, where it has one.
std::optional<std::string> WithoutMark(std::string_view file) {
    if (file.starts_with("\xFF\xFE")) return Narrowed(file.substr(2), true);
    if (file.starts_with("\xFE\xFF")) return Narrowed(file.substr(2), false);
    if (!file.starts_with("\xEF\xBB\xBF")) return std::nullopt;
    const std::string_view rest = file.substr(3);
    // A second mark is no mark: without the first, it would be one.
    const bool markAgain =
        !rest.empty() && std::string_view("\xEF\xFE\xFF").find(rest[0]) != std::string_view::npos;
    if (markAgain) return std::nullopt;
    return std::string(rest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::size_t> chosen(input.ConsumeIntegralInRange<std::size_t>(0, 8));
    for (std::size_t& s : chosen) s = input.ConsumeIntegralInRange<std::size_t>(1, 256);
    const std::string file = input.ConsumeRemainingBytesAsString();

    const Outcome whole = Read(file, nullptr);
    const std::vector<std::size_t> oneByte = {1};
    if (Read(file, &oneByte) != whole) std::abort();
    if (!chosen.empty() && Read(file, &chosen) != whole) std::abort();
    if (const auto text = WithoutMark(file); text && Read(*text, nullptr) != whole) std::abort();

    if (!whole.points) return 0;
    if (whole.points->size() > static_cast<std::size_t>(MaxPoints)) std::abort();
    if (ParsePointFile(FormatPointFile(*whole.points)) != *whole.points) std::abort();
    return 0;
}
