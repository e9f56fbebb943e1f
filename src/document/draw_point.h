#pragma once

#include <QRect>
#include <cstdint>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point.h"

// One point marker: a filled disc four pixels across, covering columns x - 2 to x + 1 and
// rows y - 2 to y + 1. Erasing a point is drawing it in white.
void DrawPoint(Canvas& canvas, std::int32_t x, std::int32_t y, TColor colour);

// The marker of the data point p at its converted position on the square of g: the one
// way every act draws, erases and redraws a point.
void DrawMarkerAt(Canvas& canvas, const PlotGeometry& g, Point p, TColor colour);

// The pixels that marker covers, in client coordinates.
QRect MarkerBox(const PlotGeometry& g, Point p);
