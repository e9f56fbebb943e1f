#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <span>

#include "core/point.h"

#include "stats/stats_arguments.h"

// Draws the picture of points on a client area of width × height and writes it to path as
// a PNG; returns the message of a failed write, or "" once the picture is on the disk.
using PictureWriter = std::string (*)(const std::string& path, int width, int height,
                                      std::span<const Point> points);

// Reports on every file in the order given, in text blocks or JSON lines on out; each file
// that fails also gets "file: message" on err, and the files after it are still reported.
// With a PNG path the picture of the one file is written there, also for a set without a
// line (the square and its markers); a file that could not be read gives no picture. With a
// WAV path the sound of the one file is written there, its line included where it has one.
// Numbers are written with decimalSeparator; writePicture may be null where no PNG path
// can be given. Returns the exit status: 0 when every file was read and computed and everything was
// written, 1 otherwise.
int RunStats(const StatsArguments& arguments, std::string_view decimalSeparator,
             PictureWriter writePicture, std::FILE* out, std::FILE* err);
