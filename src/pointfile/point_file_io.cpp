#include "pointfile/point_file_io.h"

#include "pointfile/point_file_reader.h"
#include "pointfile/point_file_writer.h"

FilePoints ReadPointFile(const std::string& path) {
    return ParsePointFile(ReadFileBytes(path));
}

void StorePointFile(const std::string& path, std::span<const FilePoint> points) {
    ReplaceFileBytes(path, FormatPointFile(points));
}

void StorePointFile(const std::string& path, std::span<const FilePoint> points, FileCalls& calls) {
    ReplaceFileBytes(path, FormatPointFile(points), calls);
}
