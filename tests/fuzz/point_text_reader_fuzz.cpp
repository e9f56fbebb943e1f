// Any bytes at all, read as pasted text or a table file (and as a page's address) both
// whole and in pieces whose sizes the input chooses: every way of cutting gives what the
// whole gives, the same points or the same error, which is an I/O error the readers raise.
// A set of points, copied as a table or written into an address, reads back unchanged.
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
#include "core/point_file_writer.h"
#include "core/point_text_reader.h"
#include "core/points_address.h"
#include "fuzz_reading.h"

namespace {

Outcome Read(std::string_view bytes, const std::vector<std::size_t>* pieceSizes) {
    return ReadWith<PointTextParser>(bytes, pieceSizes,
                                     [](std::string_view b) { return ParsePointText(b); });
}

void CheckAddress(std::string_view text) {
    std::optional<PointList> points;
    try {
        points = PointsOfFragment(text);
    } catch (const IOError& e) {
        if (e.Code() != ioInvalidNumber) std::abort();
        return;
    }
    if (!points) return;
    if (points->size() > static_cast<std::size_t>(MaxPoints)) std::abort();
    if (!points->empty() && PointsOfFragment(PointsFragment(*points)) != points) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::size_t> chosen(input.ConsumeIntegralInRange<std::size_t>(0, 8));
    for (std::size_t& s : chosen) s = input.ConsumeIntegralInRange<std::size_t>(1, 256);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const Outcome whole = Read(text, nullptr);
    const std::vector<std::size_t> oneByte = {1};
    if (Read(text, &oneByte) != whole) std::abort();
    if (!chosen.empty() && Read(text, &chosen) != whole) std::abort();
    CheckAddress(text);
    CheckAddress("points=" + text);

    // A point file's text may hold no point ("0"); a table of none is no paste.
    if (!whole.points || whole.points->empty()) return 0;
    if (whole.points->size() > static_cast<std::size_t>(MaxPoints)) std::abort();
    if (ParsePointText(FormatPointTable(*whole.points)) != *whole.points) std::abort();
    return 0;
}
