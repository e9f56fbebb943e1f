/*
 * Finds the Qt-linked program relative to the running one and replaces the process with it. A
 * failure on the way writes one line to standard error and returns 1.
 */
#include "stats/full_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

std::string FindFullProgram(const std::string& selfPath) {
    const std::filesystem::path folder = std::filesystem::path(selfPath).parent_path();
    // For /usr/bin/trelmo-stats this tries /usr/bin/../libexec/trelmo/trelmo-stats-qt, then
    // /usr/bin/trelmo-stats-qt.
    for (const auto& candidate :
         {folder / ".." / "libexec" / "trelmo" / kFullProgramName, folder / kFullProgramName}) {
        std::error_code error;
        // With the error code, a path that is missing or cannot be examined counts as false
        // instead of throwing, and the search goes on.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return "";
}

int HandOverToFullProgram(char* argv[]) {
    // The program's own file, never a search of PATH: another trelmo-stats-qt found there
    // could be of any version.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "trelmo-stats: cannot find its own program file: %s\n",
                     error.message().c_str());
        return 1;
    }
    const std::string full = FindFullProgram(self.string());
    if (full.empty()) {
        std::fprintf(stderr, "trelmo-stats: %s is missing beside %s; reinstall trelmo\n",
                     kFullProgramName, self.c_str());
        return 1;
    }
    char* const noArguments[] = {nullptr};
    // On success execv does not return, so the lines below run only after a failure, while errno
    // still holds its cause.
    execv(full.c_str(), argv[0] != nullptr ? argv : noArguments);
    std::fprintf(stderr, "trelmo-stats: cannot start %s: %s\n", full.c_str(), std::strerror(errno));
    return 1;
}
