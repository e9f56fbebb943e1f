#pragma once

#include <span>
#include <string>

#include "core/point.h"

// The bytes of a point file: the count on the first line, then one line per point with
// x, three spaces and y. Integers in their shortest decimal form; every line, the last
// included, ends in CR LF.
std::string FormatPointFile(std::span<const Point> points);

// The points as a table for a spreadsheet: a header row "x<TAB>y", then x and y of each
// point in entry order, tab-separated, each row ending in LF. It reads back as the same
// points (ParsePointText).
std::string FormatPointTable(std::span<const Point> points);
