#include "document/layout.h"

#include "core/real_arith.h"

void WhitenClientArea(Canvas& canvas) {
    canvas.Pen = {1, clWhite};
    canvas.Brush = {bsSolid, clWhite};
    canvas.Rectangle(0, 0, canvas.ClientWidth(), canvas.ClientHeight());
}

void LayOutPlot(Canvas& canvas, PlotGeometry& g) {
    WhitenClientArea(canvas);
    LayOutSquareOn(canvas, g);
    DrawFrame(canvas, g);
}

void LayOutSquareOn(const Canvas& canvas, PlotGeometry& g) {
    g.CenterX = canvas.ClientWidth() / 2;
    g.CenterY = canvas.ClientHeight() / 2;
    // 4m/5 is never a half-integer, so rounding meets no tie.
    g.HalfSide = ClampToInt32(Round(SmallerHalf(g) * Real(0.8L)));
    g.FrameLeft = g.CenterX - g.HalfSide;
    g.FrameTop = g.CenterY - g.HalfSide;
    g.FrameRight = g.CenterX + g.HalfSide;
    g.FrameBottom = g.CenterY + g.HalfSide;
}

void DrawFrame(Canvas& canvas, const PlotGeometry& g) {
    canvas.Pen.Color = clBlack;
    // The interior is white already: filling it again with the white brush would write the
    // whole square once more and change no pixel.
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(g.FrameLeft, g.FrameTop, g.FrameRight, g.FrameBottom);
    canvas.Brush.Style = bsSolid;
}
