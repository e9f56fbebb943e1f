#pragma once

#include <string>
#include <string_view>

// The lines both programs (trelmo and trelmo-stats) write about themselves, in the one
// form they share, and how a program that only prints a text ends.

// The exit status of a usage error: an unknown option, a missing or extra argument.
inline constexpr int kUsageErrorStatus = 2;

// "trelmo 1.0\n": the program's name and Trelmo's version, the text of --version.
std::string VersionLine(std::string_view program);

// "trelmo: message\n": how a program names itself in a line on standard error, before a
// usage error's pointer to help or the usage itself, and before any failure of its own.
std::string MessageLine(std::string_view program, std::string_view message);

// Writes text, every byte of it, on standard output where exitStatus is 0 (--help,
// --version) and on standard error otherwise (a usage error), then flushes it. Returns
// exitStatus, or 1 where the text could not be written.
int FinishWithText(int exitStatus, std::string_view text);
