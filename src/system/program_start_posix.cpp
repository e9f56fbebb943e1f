#include "system/program_start.h"

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    // A program may be started with no arguments at all, not even its own name.
    if (argc <= 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

void WriteStandardStreamsAsBytes() {}
