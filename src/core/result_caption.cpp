/*
 * Builds the caption from r and its square, squaring the unrounded r rather than its printed
 * digits.
 */
#include "core/result_caption.h"

#include "core/format_general.h"

std::string ResultCaption(Real r, std::string_view decimalSeparator) {
    std::string caption(kCorrelationLabel);
    caption += FormatGeneral5(r, decimalSeparator);
    caption += kDeterminationLabel;
    caption += FormatGeneral5(r * r, decimalSeparator);
    return caption;
}
