#pragma once

#include "canvas/canvas.h"
#include "core/plot_geometry.h"

// Whitens the whole client area, with a white one-pixel pen and a solid white brush.
void WhitenClientArea(Canvas& canvas);

// Lays the square out on the current client size, drawing nothing.
void LayOutSquareOn(const Canvas& canvas, PlotGeometry& g);

// Whitens the client area, lays the square out on the current client size and draws its
// empty outline.
void LayOutPlot(Canvas& canvas, PlotGeometry& g);

// The square's outline with a white interior, on the geometry of the last layout, on a
// client area that WhitenClientArea has just whitened.
void DrawFrame(Canvas& canvas, const PlotGeometry& g);
