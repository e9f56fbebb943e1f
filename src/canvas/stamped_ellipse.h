#pragma once

#include <QImage>
#include <QRect>

// A fast path for the markers: a small ellipse in a one-pixel pen is stamped from the
// pattern QPainter draws for it once, instead of starting a painter for each marker, which
// costs more than drawing the ellipse. QPainter draws such an ellipse identically wherever
// it lies, so one pattern holds for every position (tests/canvas/stamped_ellipse_test.cpp
// holds it to QPainter's pixels). It stays while it shortens what a user waits for, Calc
// with a full set on a large picture (bench/calc_bench and bench/window_bench, which say
// how that was measured); a QPainter whose start costs little beside a small ellipse would
// make it unnecessary.

// Whether the ellipse can be stamped: at most kMaxStampedSide pixels a side, on a picture
// of one device pixel per client pixel.
bool CanStampEllipse(const QImage& picture, long long width, long long height, int penWidth);

// Stamps the ellipse filling the box x1..x1+width-1, y1..y1+height-1 (the classic bounds)
// into the 32-bit picture, writing only the pixels inside `clip`. A clear brush leaves the
// interior as it is.
void StampEllipse(QImage& picture, int x1, int y1, int width, int height, const QRect& clip,
                  QRgb pen, QRgb brush, bool filled);
