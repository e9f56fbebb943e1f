#include "core/point_file_io.h"

#include "core/point_file_reader.h"
#include "core/point_file_writer.h"

PointList ReadPointFile(const std::string& path) {
    PointFileParser parser;
    // Stops reading once the last announced number is in: the rest changes nothing.
    ReadFileInChunks(path, [&](std::string_view piece) { return !parser.Feed(piece); });
    return parser.Finish();
}

void StorePointFile(const std::string& path, std::span<const Point> points) {
    ReplaceFileBytes(path, FormatPointFile(points));
}

void StorePointFile(const std::string& path, std::span<const Point> points, FileCalls& calls) {
    ReplaceFileBytes(path, FormatPointFile(points), calls);
}
