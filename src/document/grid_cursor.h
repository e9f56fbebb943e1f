#pragma once

#include <QPainter>
#include <QRect>

#include "core/plot_geometry.h"
#include "core/point.h"

// The keyboard's grid cursor: a square ring around a grid position, drawn over the shown
// picture (never into it) while the plot has the keyboard focus.
//
// No single colour stands out at 3:1 against both the white plot and the blue markers
// (it would need a relative luminance of at most 0.30 for white and at least 0.32 for
// blue), so the ring is two rings: black outside (21:1 on white, 5.3:1 on the red line)
// and white inside (8.6:1 on a blue marker), both one pixel wide.

// The client rectangle the cursor at data position p covers.
QRect GridCursorBox(const PlotGeometry& g, Point p);

// Draws the cursor at data position p with the painter, in client coordinates.
void DrawGridCursor(QPainter& painter, const PlotGeometry& g, Point p);
