/*
 * Lays out the digits of ExactDecimal as text once NaN, the infinities and zero have returned
 * early; trimming zeros relies on the first digit being nonzero.
 */
#include "core/round_trip_text.h"

#include <cstdlib>

#include "core/real_decimal.h"

namespace {

constexpr int kDigits = 21;  // the max_digits10 of the 80-bit format

}  // namespace

std::string RoundTripText(Real v) {
    if (IsNaN(v)) return "nan";
    if (IsInf(v)) return v < 0 ? "-inf" : "inf";
    const ExtendedParts parts = PartsOf(v);
    std::string out = parts.Negative ? "-" : "";
    if (parts.Significand == 0) return out + "0";

    const ScientificDigits d = ExactDecimal(parts, kDigits);
    std::string digits = d.Digits;
    if (d.Exponent >= -4 && d.Exponent < kDigits) {
        // Fixed: the digits with the point after the first Exponent + 1 of them.
        if (d.Exponent < 0) {
            out += "0.";
            // Exponent -4 puts three zeros between the point and the first digit, as in 0.0001.
            out.append(-d.Exponent - 1, '0');
            out += digits;
        } else {
            out.append(digits, 0, d.Exponent + 1);
            out += '.';
            out.append(digits, d.Exponent + 1);
        }
        // The point is already in place, so trimming stops there at the latest and a whole number
        // keeps its zeros: 100 goes from "100.000…" to "100." and then "100".
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') out.pop_back();
        return out;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += d.Exponent < 0 ? "e-" : "e+";
    const std::string exponent = std::to_string(std::abs(d.Exponent));
    if (exponent.size() < 2) out += '0';
    return out + exponent;
}
