// A fast path in place of asking Qt: loading Qt costs a text report several times its
// own run time. Qt on Linux builds the system locale's numbers from the first non-empty
// of LC_ALL, LC_NUMERIC and LANG, "C" when all are empty; any name Qt maps to its C
// locale writes ".". Only the names that are plainly C are claimed here.
#include "stats/c_locale_numbers.h"

std::string_view NumericLocaleName(const char* (*getenv)(const char* name)) {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

bool NumbersCertainlyUseDot(std::string_view name) {
    // C.UTF-8 (C.utf8 as glibc spells it) is the C locale with UTF-8 text.
    for (const std::string_view c : {"", "C", "POSIX", "C.UTF-8", "C.utf8"}) {
        if (name == c) return true;
    }
    return false;
}
