#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// Reading an image's pixels in tests (a screenshot, a written picture), with colours as
// 0x00BBGGRR values. An empty area means the whole image.

inline QRect BoundsOf(const std::vector<QPoint>& points) {
    QRect r;
    for (const QPoint& p : points) r |= QRect(p, QSize(1, 1));
    return r;
}

// The colour of an image's pixel as 0x00BBGGRR.
inline unsigned ColourAt(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return unsigned(qRed(c)) | (unsigned(qGreen(c)) << 8) | (unsigned(qBlue(c)) << 16);
}

// The image's pixels of the colour in the area (all of it when empty), and their bounds.
inline std::vector<QPoint> PixelsOf(const QImage& image, unsigned colour, const QRect& area = {}) {
    const QRect r = area.isEmpty() ? image.rect() : area & image.rect();
    std::vector<QPoint> found;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (ColourAt(image, x, y) == colour) found.emplace_back(x, y);
        }
    }
    return found;
}

inline QRect BoundsOf(const QImage& image, unsigned colour, const QRect& area = {}) {
    return BoundsOf(PixelsOf(image, colour, area));
}

// The number of the image's pixels of the colour outside the given rectangles.
inline int CountOutside(const QImage& image, unsigned colour, const std::vector<QRect>& spared) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool isSpared = false;
            for (const QRect& r : spared) isSpared = isSpared || r.contains(x, y);
            count += !isSpared && ColourAt(image, x, y) == colour;
        }
    }
    return count;
}
