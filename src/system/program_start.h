#pragma once

#include <string>
#include <vector>

// What a program of Trelmo's takes from the system as it starts, the same way on every
// system (program_start_<system>.cpp).

// The arguments after the program's name, as the core takes file names: the bytes the
// system passed on Linux, the UTF-16 command line in WTF-8 on Windows (system/wtf8.h), so
// that a name in any language, or none, reaches the file it names.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// Standard output and error carry exactly the bytes written: Windows would otherwise
// write each "\n" as "\r\n".
void WriteStandardStreamsAsBytes();
