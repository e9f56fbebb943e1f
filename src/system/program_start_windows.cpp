#include "system/program_start.h"

// windows.h first: shellapi.h needs what it defines.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <memory>

#include "system/wtf8.h"

// argv holds the arguments in the ANSI code page, which cannot spell most names: they are
// read again from the wide command line, split by the system's own rules.
std::vector<std::string> ProgramArguments(int, char*[]) {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
    std::vector<std::string> arguments;
    if (!wide) return arguments;
    for (int i = 1; i < count; ++i) {
        const wchar_t* argument = wide.get()[i];
        std::u16string text(argument, argument + std::wcslen(argument));
        arguments.push_back(WtfEightOfUtf16(text));
    }
    return arguments;
}

void WriteStandardStreamsAsBytes() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}
