#pragma once

#include <QRect>
#include <span>
#include <string>
#include <string_view>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point.h"

// The picture that Calc shows, drawn from scratch on the geometry of the last layout: the
// white client area, the square's outline, every point, the regression line in red from
// where it enters the square to where it leaves it, and r and r² centred under the square.
// A set without a line raises RealError(InvalidOperation) before anything is drawn.
// The caption's numbers are written with decimalSymbol.
struct CalcCaption {
    std::string text;  // as drawn
    QRect box;         // where it is written, in client pixels
};
CalcCaption DrawCalcPicture(Canvas& canvas, const PlotGeometry& g, std::span<const Point> points,
                            std::string_view decimalSymbol);
