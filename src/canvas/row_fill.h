#pragma once

#include <QImage>
#include <QRect>

// A fast path for filling: on a picture whose device pixel ratio is a whole number, a box
// is filled row by row with the colour, where QPainter would hand a large fill to its
// threads. tests/canvas/row_fill_test.cpp holds it to QPainter's pixels.

// Whether the picture's device pixel ratio lets boxes be filled row by row.
bool CanFillRows(const QImage& picture);
// Fills a box in client coordinates, already clipped to the picture, with the colour; the
// picture is a 32-bit one.
void FillRows(QImage& picture, const QRect& box, QRgb colour);
