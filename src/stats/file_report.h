#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/point.h"
#include "core/regression.h"

// What one point file gives: its regression in the words and numbers of Calc, or the
// message of the error that stopped it.
struct FileReport {
    std::string File;
    // The file's points were read; a set without a line still fails after that.
    bool Read = false;
    std::int32_t PointCount = 0;
    Regression Result;
    // "y = 1.5 x + 3.3333", and the window's caption under the square.
    std::string Equation;
    std::string Caption;
    // The system's message of the error; empty when the file was read and computed.
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

// Reads the point file at path by the window's Read rules into points and computes its
// regression as Calc does; numbers are written with decimalSeparator. Errors of reading
// and of the arithmetic end up in the report, never as exceptions.
FileReport AnalyzePointFile(const std::string& path, PointList& points,
                            std::string_view decimalSeparator);

// The line of a least-squares fit in the caption's number format, a negative intercept
// written with "-" in place of "+".
std::string EquationText(const Regression& r, std::string_view decimalSeparator);

// The three lines for a file that was read and computed: name and point count, the
// equation, the caption.
std::string TextReport(const FileReport& report);

// "file: message" for a file that failed, one line.
std::string ErrorLine(const FileReport& report);

// One JSON object on one line: file, n, slope, intercept, r, r2 and caption, or file and
// error for a file that failed.
std::string JsonReport(const FileReport& report);
