#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <stdexcept>

// The Windows build that the tests under Wine drive: the folder TRELMO_WINDOWS_BUILD
// names ("make test" sets it), its programs, and its Wine runner.

inline QString WindowsBuild() {
    const char* folder = std::getenv("TRELMO_WINDOWS_BUILD");
    if (folder == nullptr || *folder == '\0') {
        throw std::runtime_error(
            "TRELMO_WINDOWS_BUILD must name the Windows build folder "
            "(make windows-package makes it)");
    }
    return QString::fromLocal8Bit(folder);
}

inline QString WindowsProgram(const QString& name) {
    return WindowsBuild() + "/" + name;
}

// Runs a Windows program under Wine in the build's own Wine prefix.
inline QString WineRunner() {
    return WindowsBuild() + "/run-under-wine";
}

// Ends every Wine process of the build's prefix, so that the next program starts on the
// display it is given, with nothing left over from an earlier one, and leaves a server
// that stays for the programs that follow (run-under-wine steady-wineserver).
inline void RestartWine() {
    QProcess::execute(WineRunner(), {"steady-wineserver"});
}
