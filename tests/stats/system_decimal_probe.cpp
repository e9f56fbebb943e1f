// Writes the system locale's decimal symbol as the window gets it, for tests that start
// this program under a given environment.
#include <cstdio>

#include "picture/decimal_symbol.h"

int main() {
    std::fputs(SystemDecimalSymbol().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
