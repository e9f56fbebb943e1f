#pragma once

#include <string_view>

// The locale variable that decides how numbers are written: the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty, or "" when none is. getenv is
// std::getenv, or a table in a test.
std::string_view NumericLocaleName(const char* (*getenv)(const char* name));

// True only where Qt's QLocale::system() certainly writes "." as the decimal symbol: the
// numeric locale is unset, or is the C or POSIX locale (also as C.UTF-8 or C.utf8).
// False for every other name, whatever its symbol: those are left to Qt.
bool NumbersCertainlyUseDot(std::string_view numericLocaleName);
