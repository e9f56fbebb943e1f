#pragma once

#include <string>

// The decimal symbol of the system locale as it is now, in UTF-8 ("." by default).
std::string SystemDecimalSymbol();
