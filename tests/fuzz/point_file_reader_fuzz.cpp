// Any bytes at all: the reader either yields a set the window's table can hold, which
// the writer stores and the reader reads back unchanged, or raises one of its I/O errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/errors.h"
#include "pointfile/point_file_reader.h"
#include "pointfile/point_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FilePoints points;
    try {
        points = ParsePointFile(bytes);
    } catch (const IOError& e) {
        if (e.Code() != ioReadPastEnd && e.Code() != ioInvalidNumber) std::abort();
        return 0;
    }
    if (points.size() > static_cast<std::size_t>(MaxFilePoints)) std::abort();
    if (ParsePointFile(FormatPointFile(points)) != points) std::abort();
    return 0;
}
