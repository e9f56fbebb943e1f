#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/point.h"

// What one reading gave: the points, or the I/O error's code and message.
struct Outcome {
    std::optional<PointList> points;
    int code = 0;
    std::string message;
    bool operator==(const Outcome&) const = default;
};

// The bytes read whole by parseWhole, or, given piece sizes, by a Parser fed pieces of
// those sizes in turn, as a file is read: nothing more once the parser needs no more. An
// error other than the readers' own two stops the fuzzer.
template <class Parser, class Whole>
Outcome ReadWith(std::string_view bytes, const std::vector<std::size_t>* pieceSizes,
                 Whole parseWhole) {
    try {
        if (!pieceSizes) return {parseWhole(bytes), 0, {}};
        Parser parser;
        for (std::size_t i = 0; !bytes.empty(); ++i) {
            const std::size_t size = std::min((*pieceSizes)[i % pieceSizes->size()], bytes.size());
            if (parser.Feed(bytes.substr(0, size))) break;
            bytes.remove_prefix(size);
        }
        return {parser.Finish(), 0, {}};
    } catch (const IOError& e) {
        if (e.Code() != ioReadPastEnd && e.Code() != ioInvalidNumber) std::abort();
        return {std::nullopt, e.Code(), e.what()};
    }
}
