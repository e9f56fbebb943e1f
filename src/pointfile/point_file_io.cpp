#include "pointfile/point_file_io.h"

#include "pointfile/point_file_reader.h"
#include "pointfile/point_file_writer.h"

FilePoints ReadPointFile(const std::string& path) {
    PointFileParser parser;
    // Stops reading once the last announced number is in: the rest changes nothing.
    ReadFileInChunks(path, [&](std::string_view piece) { return !parser.Feed(piece); });
    return parser.Finish();
}

void StorePointFile(const std::string& path, std::span<const FilePoint> points) {
    ReplaceFileBytes(path, FormatPointFile(points));
}

void StorePointFile(const std::string& path, std::span<const FilePoint> points, FileCalls& calls) {
    ReplaceFileBytes(path, FormatPointFile(points), calls);
}
