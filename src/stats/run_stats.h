#pragma once

#include <cstdio>

#include "stats/stats_arguments.h"

// Reports on every file in the order given, in text blocks or JSON lines on out; each file
// that fails also gets "file: message" on err, and the files after it are still reported.
// With a PNG path the picture of the one file is written there, also for a set without a
// line (the square and its markers); a file that could not be read gives no picture.
// Returns the exit status: 0 when every file was read and computed and everything was
// written, 1 otherwise.
int RunStats(const StatsArguments& arguments, std::FILE* out, std::FILE* err);
