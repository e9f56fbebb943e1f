/*
 * Builds the name-prefixed lines and writes a final text, with the stream chosen by the exit
 * status.
 */
#include "program/program_texts.h"

#include <cstdio>

#include "version.h"

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + std::string(kTrelmoVersion) + "\n";
}

std::string MessageLine(std::string_view program, std::string_view message) {
    return std::string(program) + ": " + std::string(message) + "\n";
}

int FinishWithText(int exitStatus, std::string_view text) {
    std::FILE* out = exitStatus == 0 ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), out);
    // A failed flush turns even a usage error's 2 into 1.
    return std::fflush(out) == 0 ? exitStatus : 1;
}
