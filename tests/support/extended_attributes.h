#pragma once

#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// POSIX ACLs and extended attributes of test files, through the acl package's setfacl and
// getfacl (what a user sees) and the attribute calls. POSIX only.

// Runs a shell command; true where it ran and succeeded. Its output is dropped.
inline bool RunQuietly(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A name for the shell, quoted whole.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What getfacl shows of the file's access ACL (every entry, numeric ids, no header), or
// nothing where getfacl fails.
inline std::optional<std::string> AclOf(const std::string& path) {
    FILE* pipe = ::popen(("getfacl --omit-header --numeric --absolute-names -- " +
                          ShellQuoted(path) + " 2>/dev/null")
                             .c_str(),
                         "r");
    if (!pipe) return std::nullopt;
    std::string text;
    char buffer[256];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
        text.append(buffer, got);
    }
    if (::pclose(pipe) != 0) return std::nullopt;
    return text;
}

// Gives path the ACL entries (setfacl's -m syntax); true where setfacl succeeded.
inline bool SetAcl(const std::string& path, const std::string& entries, const char* option = "-m") {
    return RunQuietly(std::string("setfacl ") + option + " " + ShellQuoted(entries) + " -- " +
                      ShellQuoted(path));
}

// The value of the file's extended attribute name; nothing where it has none.
inline std::optional<std::string> AttributeOf(const std::string& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

inline bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// Shares the file as a teacher shares one with a pupil: mode 0640, the user nobody may read
// and write it, its group only read it, and a file manager's tag user.lesson = "week 3".
// What getfacl shows of it then; nothing where any of that failed.
inline std::optional<std::string> ShareWithAPupil(const std::string& path) {
    if (::chmod(path.c_str(), 0640) != 0 || !SetAcl(path, "u:nobody:rw,g::r") ||
        !SetAttribute(path, "user.lesson", "week 3")) {
        return std::nullopt;
    }
    return AclOf(path);
}

// Why files in folder cannot carry user attributes and POSIX ACLs (setfacl missing, a file
// system without them); empty where they can. Tests of those skip with this reason.
inline std::string WhyNoAclsOrUserAttributes(const std::string& folder) {
    const std::string probe = folder + "/.attribute-probe";
    if (FILE* file = std::fopen(probe.c_str(), "w")) {
        std::fclose(file);
    } else {
        return "cannot make a file in " + folder;
    }
    std::string why;
    if (!SetAttribute(probe, "user.trelmo.probe", "1")) {
        why = "the file system of " + folder + " takes no user.* extended attributes (errno " +
              std::to_string(errno) + ")";
    } else if (!SetAcl(probe, "u:0:rw")) {
        why = "setfacl (Debian's acl package) is missing or the file system of " + folder +
              " takes no POSIX ACLs";
    }
    std::remove(probe.c_str());
    return why;
}
