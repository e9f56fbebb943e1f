#pragma once

#include <QPainter>
#include <QRect>
#include <functional>

// Lines are drawn once per band of 64 rows, clipped to the band, so that the painter
// strokes every part on the calling thread. That decides the pixels of a wide line: a
// one-pixel line comes out exactly as one drawLine draws it, but QPainter hands a wide line
// over many rows to its threads, whose stroke differs along the edge
// (tests/canvas/row_bands_test.cpp), and the picture keeps every pixel it had. The bands
// are no faster than one drawLine (bench/calc_bench); accepting the threads' pixels for the
// two-pixel Calc line once would make them unnecessary.

// Calls `draw` once for each band of rows that a line from row `firstRow` to `lastRow`
// can touch, with the painter clipped to the band within `client`.
void DrawInRowBands(QPainter& painter, const QRect& client, long long firstRow, long long lastRow,
                    const std::function<void()>& draw);
