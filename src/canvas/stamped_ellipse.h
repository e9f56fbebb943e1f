#pragma once

#include <QImage>
#include <QRect>

// A fast path for the markers: a small ellipse in a one-pixel pen is stamped from the
// pattern QPainter draws for it once, instead of starting a painter for each. QPainter
// draws such an ellipse identically wherever it lies, so one pattern holds for every
// position (tests/canvas/stamped_ellipse_test.cpp holds it to QPainter's pixels). What it
// saves, measured on the 2-core build machine while it was quiet: Calc with 1000 points on
// a 3840 x 2160 picture (bench/calc_bench, least of 18 runs each way) takes 1.45 ms less
// stamped than through QPainter (2.34 against 3.79 ms; callgrind: 7.1 against 15.9 million
// instructions per Calc), end to end (bench/window_bench) 10.3 against 12.9 ms. A painter
// per marker costs about 1.1 us, 0.5 us of it drawing: a QPainter that draws a small
// ellipse in a tenth of that would make this unnecessary.

// Whether the ellipse can be stamped: at most kMaxStampedSide pixels a side, on a picture
// of one device pixel per client pixel.
bool CanStampEllipse(const QImage& picture, long long width, long long height, int penWidth);

// Stamps the ellipse filling the box x1..x1+width-1, y1..y1+height-1 (the classic bounds)
// into the 32-bit picture, writing only the pixels inside `clip`. A clear brush leaves the
// interior as it is.
void StampEllipse(QImage& picture, int x1, int y1, int width, int height, const QRect& clip,
                  QRgb pen, QRgb brush, bool filled);
