#include "core/format_general.h"

#include <cstdlib>

#include "core/real_decimal.h"

namespace {

constexpr int kExactDigits = 18;
constexpr int kShownDigits = 5;

// The significant digits d1 d2 ... (no trailing zeros) and the exponent E of a finite,
// nonzero |v| = 0.d1d2... * 10^E: one above the exponent of ScientificDigits, whose digits
// stand as d1.d2...
struct FractionDigits {
    std::string digits;
    int E = 0;
};

FractionDigits ToFractionDigits(Real v) {
    // Rounded to nearest from the exact binary value, ties to even, in every locale.
    const ScientificDigits exact = ExactDecimal(PartsOf(v), kExactDigits);
    FractionDigits d;
    d.digits = exact.Digits;
    d.E = exact.Exponent + 1;

    const bool roundUp = d.digits[kShownDigits] >= '5';
    d.digits.resize(kShownDigits);
    if (roundUp) {
        int i = kShownDigits - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.E;
        }
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

}  // namespace

std::string FormatGeneral5(Real v, std::string_view decimalSeparator) {
    if (IsNaN(v)) return "NAN";
    if (IsInf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";

    const FractionDigits d = ToFractionDigits(v);
    const int count = static_cast<int>(d.digits.size());
    std::string out = v < 0 ? "-" : "";
    if (d.E >= -3 && d.E <= 5) {
        if (d.E <= 0) {
            out += '0';
            out += decimalSeparator;
            out.append(-d.E, '0');
            out += d.digits;
        } else if (count <= d.E) {
            out += d.digits;
            out.append(d.E - count, '0');
        } else {
            out.append(d.digits, 0, d.E);
            out += decimalSeparator;
            out.append(d.digits, d.E);
        }
    } else {
        const int exponent = d.E - 1;
        out += d.digits[0];
        if (count > 1) {
            out += decimalSeparator;
            out.append(d.digits, 1);
        }
        out += 'E';
        if (exponent < 0) out += '-';
        out += std::to_string(std::abs(exponent));
    }
    return out;
}
