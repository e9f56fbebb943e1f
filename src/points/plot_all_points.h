#pragma once

#include "platform/canvas.h"
#include "plot/plot_geometry.h"
#include "points/point_set.h"

// Draws every point as a blue marker at its converted position, later points over
// earlier ones.
void PlotAllPoints(Canvas& canvas, const PlotGeometry& g, const PointSet& s);
