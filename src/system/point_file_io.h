#pragma once

#include <span>
#include <string>

#include "core/point.h"
#include "core/read_progress.h"
#include "system/file_bytes.h"

// The points of the point file at path, read by the window's Read rules, with the same
// errors and messages (see ParsePointFile and IOErrorFromErrno); a file whose name ends in
// .csv or .tsv is read as a table (ParsePointText). The file is read in
// pieces as it is parsed, and only up to its last announced number: memory stays the
// same for any file, and a huge file with a valid head is read at once. Holes of a sparse
// file are skipped, so a terabyte of nothing is an empty set at once.
PointList ReadPointFile(const std::string& path);

// The same, for a read on a thread of its own while another shows its progress and offers
// to cancel it (see ReadProgress): progress.size is the file's size once it is open (-1
// for a FIFO or device), progress.bytesRead follows the reading at least every
// kReadChunkSize bytes, and once progress.cancel is set the read closes the file and
// raises ReadCancelled (no IOError) before its next piece, or within 100 ms while a FIFO
// or device makes it wait. A read that has already ended returns its points or raises its
// error whatever cancel says.
PointList ReadPointFile(const std::string& path, ReadProgress& progress);

// Stores the points as a point file at path; an existing file is replaced only once the
// new one is complete on the disk, or written in place where a replacement would change
// what the file is (see ReplaceFileBytes).
void StorePointFile(const std::string& path, std::span<const Point> points);
void StorePointFile(const std::string& path, std::span<const Point> points, FileCalls& calls);
