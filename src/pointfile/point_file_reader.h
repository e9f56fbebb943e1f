#pragma once

#include <string_view>

#include "pointfile/file_point.h"

// The points of a point file, from its bytes:
// - a Ctrl-Z byte (1A) ends the file wherever it stands;
// - numbers are separated by any bytes of value 20 (space) or less, and each run of other
//   bytes is one number, judged whole: decimal with an optional sign, or hexadecimal after
//   "$", "x", "X", "0x" or "0X" taken as a 32-bit pattern; leading zeros are allowed;
// - first comes the count, then x and y of each point; the rest of the line after the
//   count and after each y is skipped, where CR LF, CR alone and LF alone all end a line.
// A file with nothing but blanks holds no points. Values are kept as read, repeats too.
//
// Raises IOError 106 for a run that is not a number that fits in 32 bits, 100 when the
// file ends before all the numbers its count announces, and 106 with a message of its
// own for a count outside 0 to MaxFilePoints.
FilePoints ParsePointFile(std::string_view bytes);
