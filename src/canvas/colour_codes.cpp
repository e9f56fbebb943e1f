/*
 * Maps colours to one-byte codes and back, with blue and red as the special cases of both
 * directions. CodeGrey goes through CodeOf and CodeColourTable through ColourOfCode, so a change
 * to one direction needs its match in the other.
 */
#include "canvas/colour_codes.h"

#include <stdexcept>

namespace {

bool IsGrey(TColor c) {
    return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF) && c <= 0xFFFFFF;
}

}  // namespace

bool HasCode(TColor c) {
    if (c == clBlue || c == clRed) return true;
    // The greys 0x010101 and 0x020202 are refused, since their levels read back as blue and red.
    return IsGrey(c) && (c & 0xFF) != kBlueCode && (c & 0xFF) != kRedCode;
}

uchar CodeOf(TColor c) {
    if (c == clBlue) return kBlueCode;
    if (c == clRed) return kRedCode;
    if (!HasCode(c)) {
        throw std::logic_error("the canvas cannot store the colour " + std::to_string(c));
    }
    return uchar(c & 0xFF);
}

TColor ColourOfCode(uchar code) {
    if (code == kBlueCode) return clBlue;
    if (code == kRedCode) return clRed;
    // Repeats the level in all three bytes: 0x80 gives 0x808080.
    return TColor(code) * 0x010101u;
}

QColor CodeGrey(TColor c) {
    const int code = CodeOf(c);
    return QColor(code, code, code);
}

const QList<QRgb>& CodeColourTable() {
    static const QList<QRgb> table = [] {
        QList<QRgb> t(256);
        for (int code = 0; code < 256; ++code) {
            const TColor c = ColourOfCode(uchar(code));
            t[code] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        }
        return t;
    }();
    return table;
}
