#pragma once

#include <string>

// The name of the Qt-linked program that does every run the front leaves to it.
inline constexpr const char* kFullProgramName = "trelmo-stats-qt";

// Where the full program lies for the front at selfPath: in libexec/trelmo beside the
// bin/ folder of an installed front, or in the front's own folder in a build tree. The
// first that exists, or "" when neither does.
std::string FindFullProgram(const std::string& selfPath);

// Replaces this process with the full program, given the same argv. Returns only when
// that fails, after writing one "trelmo-stats: ..." line to standard error; the status to
// end with is then 1.
int HandOverToFullProgram(char* argv[]);
