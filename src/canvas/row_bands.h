#pragma once

#include <QPainter>
#include <QRect>
#include <functional>

// Lines are drawn once per band of 64 rows, clipped to the band. It began as a fast path
// (QPainter handed a wide line on the old one-byte picture to its threads), and no longer
// is one: on the 32-bit picture Calc with 1000 points at 3840 x 2160 takes 2.34 ms in bands
// and 2.34 ms in one drawLine (bench/calc_bench, least of 18 runs each way; callgrind: 7.08
// against 7.03 million instructions), and bench/window_bench shows no difference beyond its
// noise. It stays because the bands decide the pixels of a wide line: a one-pixel line
// comes out exactly as one drawLine draws it, but the two-pixel Calc line clipped band by
// band differs from one clipped whole in about 20 pixels along its edge on a 4K client area
// (tests/canvas/row_bands_test.cpp), and the picture keeps every pixel it had. A change of
// the line's pixels, accepted once, would make it unnecessary.

// Calls `draw` once for each band of rows that a line from row `firstRow` to `lastRow`
// can touch, with the painter clipped to the band within `client`.
void DrawInRowBands(QPainter& painter, const QRect& client, long long firstRow, long long lastRow,
                    const std::function<void()>& draw);
