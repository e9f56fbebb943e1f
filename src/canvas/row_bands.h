#pragma once

#include <QPainter>
#include <QRect>
#include <functional>

// A fast path for long lines: QPainter hands a wide line over many rows to its thread
// pool, which costs more than the line itself (0.35 ms for the Calc line on a 4K client
// area, 0.07 ms in bands). Drawing it once per band of 64 rows, clipped to the band,
// keeps every call on one thread. A one-pixel line comes out exactly as one drawLine
// draws it; a wider one differs from the painter's threaded stroke in a few pixels along
// its edge (tests/canvas/row_bands_test.cpp). The bands are those the canvas has always
// drawn in, so the Calc line keeps every pixel it had.

// Calls `draw` once for each band of rows that a line from row `firstRow` to `lastRow`
// can touch, with the painter clipped to the band within `client`.
void DrawInRowBands(QPainter& painter, const QRect& client, long long firstRow, long long lastRow,
                    const std::function<void()>& draw);
