#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "platform/canvas.h"

// Reading a canvas's or an image's pixels in tests. Areas are in client coordinates for a
// canvas and in pixels for an image; an empty area means all of it.

inline QRect WholeOrArea(const Canvas& c, const QRect& area) {
    const QRect client(0, 0, c.ClientWidth(), c.ClientHeight());
    return area.isEmpty() ? client : area.intersected(client);
}

// The client pixels of `colour` in the area, row by row.
inline std::vector<QPoint> PixelsOf(const Canvas& c, TColor colour, const QRect& area = {}) {
    const QRect r = WholeOrArea(c, area);
    std::vector<QPoint> found;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (c.Pixel(x, y) == colour) found.emplace_back(x, y);
        }
    }
    return found;
}

inline QRect BoundsOf(const std::vector<QPoint>& points) {
    QRect r;
    for (const QPoint& p : points) r |= QRect(p, QSize(1, 1));
    return r;
}

// The smallest rectangle holding every pixel of `colour` in the area; empty if none.
inline QRect BoundsOf(const Canvas& c, TColor colour, const QRect& area = {}) {
    return BoundsOf(PixelsOf(c, colour, area));
}

// The number of client pixels whose colour differs from the image's pixel at the same
// place (an image of the client size, as QPainter draws the expected picture).
inline int CountDifferent(const Canvas& c, const QImage& expected) {
    int different = 0;
    for (int y = 0; y < c.ClientHeight(); ++y) {
        for (int x = 0; x < c.ClientWidth(); ++x) {
            different += c.Pixel(x, y) != FromQColor(expected.pixelColor(x, y));
        }
    }
    return different;
}

// The number of the image's pixels of the colour outside the given rectangles.
inline int CountOutside(const QImage& image, TColor colour, const std::vector<QRect>& spared) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool isSpared = false;
            for (const QRect& r : spared) isSpared = isSpared || r.contains(x, y);
            count += !isSpared && FromQColor(image.pixelColor(x, y)) == colour;
        }
    }
    return count;
}

// The canvas whitened all over, as LayOutPlot starts.
inline Canvas WhiteCanvas(int w, int h) {
    Canvas c(w, h);
    c.Pen = {1, clWhite};
    c.Brush = {bsSolid, clWhite};
    c.Rectangle(0, 0, w, h);
    return c;
}
