/*
 * Reads a point file piece by piece through one parser, and stores one from text formatted whole
 * in memory.
 */
#include "system/point_file_io.h"

#include "core/point_file_writer.h"
#include "core/point_formats.h"

namespace {

// A null progress means that nobody watches or cancels the read.
PointList ReadPoints(const std::string& path, ReadProgress* progress) {
    PointParser parser(FormatOfFileName(path));
    // Stops reading once the last announced number is in: the rest changes nothing.
    ReadFileInChunks(
        path, [&](std::string_view piece) { return !parser.Feed(piece); }, progress);
    return parser.Finish();
}

}  // namespace

PointList ReadPointFile(const std::string& path) {
    return ReadPoints(path, nullptr);
}

PointList ReadPointFile(const std::string& path, ReadProgress& progress) {
    return ReadPoints(path, &progress);
}

void StorePointFile(const std::string& path, std::span<const Point> points) {
    // Formatting ends before the file is touched, so a failure there leaves the old one intact.
    ReplaceFileBytes(path, FormatPointFile(points));
}

void StorePointFile(const std::string& path, std::span<const Point> points, FileCalls& calls) {
    ReplaceFileBytes(path, FormatPointFile(points), calls);
}
