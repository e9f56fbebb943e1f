#pragma once

#include <string>

// The text the report shows: the message with "." appended, unless it already ends in "."
// or in a character that sorts below it (such as ")" or a space).
std::string ErrorReportText(const std::string& message);

// The application title: the executable's file name without its extension, first
// character in upper case and every later one in lower case ("trelmo" gives "Trelmo").
std::string ApplicationTitle(const std::string& executablePath);
