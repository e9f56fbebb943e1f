#pragma once

#include <span>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point.h"

// Draws every point as a blue marker at its converted position, later points over
// earlier ones.
void PlotAllPoints(Canvas& canvas, const PlotGeometry& g, std::span<const Point> points);
