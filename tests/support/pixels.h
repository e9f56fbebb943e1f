#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "canvas/canvas.h"
#include "support/image_pixels.h"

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

// The number of client pixels in the area where two canvases differ.
inline int CountDifferent(const Canvas& a, const Canvas& b, const QRect& area = {}) {
    const QRect r = WholeOrArea(a, area);
    int different = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) different += a.Pixel(x, y) != b.Pixel(x, y);
    }
    return different;
}

// The number of client pixels in the area that are not `outline` on the one-pixel border
// of `box` and `elsewhere` everywhere else: 0 when the area shows just that outline.
inline int CountOffOutline(const Canvas& c, const QRect& box, TColor outline, TColor elsewhere,
                           const QRect& area = {}) {
    const QRect r = WholeOrArea(c, area);
    const QRect inside = box.adjusted(1, 1, -1, -1);
    int wrong = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const bool onOutline = box.contains(x, y) && !inside.contains(x, y);
            wrong += c.Pixel(x, y) != (onOutline ? outline : elsewhere);
        }
    }
    return wrong;
}

// The canvas whitened all over, as LayOutPlot starts.
inline Canvas WhiteCanvas(int w, int h) {
    Canvas c(w, h);
    c.Pen = {1, clWhite};
    c.Brush = {bsSolid, clWhite};
    c.Rectangle(0, 0, w, h);
    return c;
}
