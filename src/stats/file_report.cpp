/*
 * Turns one point file into a report, and the report into text, an error line or a JSON object.
 * The analysis fills the report step by step and stops at the first exception, so the fields set
 * before it keep their values.
 */
#include "stats/file_report.h"

#include <cmath>
#include <exception>

#include "core/format_general.h"
#include "core/real_arith.h"
#include "core/result_caption.h"
#include "stats/json_text.h"
#include "system/point_file_io.h"

FileReport AnalyzePointFile(const std::string& path, PointList& points,
                            std::string_view decimalSeparator) {
    FileReport report;
    report.File = path;
    try {
        points = ReadPointFile(path);
        // Set between reading and arithmetic: when CalcRegression throws, Read stays true and
        // PointCount holds the count, while Equation and Caption stay empty.
        report.Read = true;
        report.PointCount = static_cast<std::int32_t>(points.size());
        report.Result = CalcRegression(points);
        report.Equation = EquationText(report.Result, decimalSeparator);
        report.Caption = ResultCaption(report.Result.Correlation, decimalSeparator);
    } catch (const std::exception& error) {
        report.Error = error.what();
    }
    return report;
}

std::string EquationText(const Regression& r, std::string_view decimalSeparator) {
    // A negative zero is no negative intercept: it is written "+ 0".
    const bool below = r.Intercept < 0;
    // The sign is written apart from the absolute value, so a slope of 1.5 and an intercept of -2
    // give "y = 1.5 x - 2".
    return "y = " + FormatGeneral5(r.Slope, decimalSeparator) + " x " + (below ? "- " : "+ ") +
           FormatGeneral5(Abs(r.Intercept), decimalSeparator);
}

std::string TextReport(const FileReport& report) {
    return report.File + ": n = " + std::to_string(report.PointCount) + "\n" + report.Equation +
           "\n" + report.Caption + "\n";
}

std::string ErrorLine(const FileReport& report) {
    return report.File + ": " + report.Error + "\n";
}

std::string JsonReport(const FileReport& report) {
    std::string json = "{\"file\":" + JsonString(report.File);
    if (!report.Ok()) {
        json += ",\"error\":" + JsonString(report.Error);
    } else {
        const Real r = report.Result.Correlation;
        json += ",\"n\":" + std::to_string(report.PointCount);
        // The numbers take no decimal separator, since JSON knows only the dot; the caption below
        // keeps the one it was built with.
        json += ",\"slope\":" + JsonNumber(report.Result.Slope);
        json += ",\"intercept\":" + JsonNumber(report.Result.Intercept);
        json += ",\"r\":" + JsonNumber(r);
        // An r of -0.5 gives an r2 of 0.25.
        json += ",\"r2\":" + JsonNumber(r * r);
        json += ",\"caption\":" + JsonString(report.Caption);
    }
    return json + "}\n";
}
