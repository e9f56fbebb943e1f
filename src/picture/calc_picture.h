#pragma once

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
// The caption's numbers are written with decimalSymbol. Returns the caption's text as drawn.
std::string DrawCalcPicture(Canvas& canvas, const PlotGeometry& g, std::span<const Point> points,
                            std::string_view decimalSymbol);

// Where Calc writes a caption of that text under the square of g, in client pixels; sets
// the canvas's font to the caption's.
QRect CaptionBox(Canvas& canvas, const PlotGeometry& g, const std::string& text);
