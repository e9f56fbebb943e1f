#pragma once

#include <span>
#include <string>

#include "core/file_bytes.h"
#include "core/point.h"

// The points of the point file at path, read by the window's Read rules, with the same
// errors and messages (see ParsePointFile and IOErrorFromErrno). The file is read in
// pieces as it is parsed, and only up to its last announced number: memory stays the
// same for any file, and a huge file with a valid head is read at once.
PointList ReadPointFile(const std::string& path);

// Stores the points as a point file at path; an existing file is replaced only once the
// new one is complete on the disk (see ReplaceFileBytes).
void StorePointFile(const std::string& path, std::span<const Point> points);
void StorePointFile(const std::string& path, std::span<const Point> points, FileCalls& calls);
