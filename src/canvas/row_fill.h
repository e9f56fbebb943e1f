#pragma once

#include <QImage>
#include <QRect>

// A fast path for filling: on a picture whose device pixel ratio is a whole number, a box
// is filled row by row with the code, where QPainter would hand a large fill to its
// threads. tests/platform/row_fill_test.cpp holds it to QPainter's pixels.

// Whether the picture's device pixel ratio lets boxes be filled row by row.
bool CanFillRows(const QImage& codes);
// Fills a box in client coordinates, already clipped to the picture, with the code.
void FillRows(QImage& codes, const QRect& box, uchar code);
