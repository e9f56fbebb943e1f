#include "canvas/stamped_ellipse.h"

#include <QPainter>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace {

constexpr long long kMaxStampedSide = 32;

enum Cell : std::uint8_t { kUntouched, kPenCell, kBrushCell };

// The cells of an ellipse filling a width x height box in a one-pixel pen, with or without
// its interior, as the painter draws it. At most 32 x 32 x 2 patterns, so the cache is
// bounded.
const std::vector<std::uint8_t>& EllipsePattern(int width, int height, bool filled) {
    using Patterns = std::map<std::tuple<int, int, bool>, std::vector<std::uint8_t>>;
    thread_local Patterns patterns;
    auto [it, added] = patterns.try_emplace(std::make_tuple(width, height, filled));
    if (!added) return it->second;
    // Drawn once in two distinct colours, exactly as a marker would be drawn in place.
    QImage drawn(width, height, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter p(&drawn);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(filled ? QBrush(Qt::blue) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRect(0, 0, width - 1, height - 1));
    p.end();
    std::vector<std::uint8_t>& cells = it->second;
    cells.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = drawn.pixel(x, y);
            cells.push_back(c == qRgb(255, 0, 0)   ? kPenCell
                            : c == qRgb(0, 0, 255) ? kBrushCell
                                                   : kUntouched);
        }
    }
    return cells;
}

}  // namespace

bool CanStampEllipse(const QImage& picture, long long width, long long height, int penWidth) {
    return penWidth == 1 && picture.devicePixelRatio() == 1.0 && width >= 1 && height >= 1 &&
           width <= kMaxStampedSide && height <= kMaxStampedSide;
}

void StampEllipse(QImage& picture, int x1, int y1, int width, int height, const QRect& clip,
                  QRgb pen, QRgb brush, bool filled) {
    const std::vector<std::uint8_t>& cells = EllipsePattern(width, height, filled);
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        QRgb* const line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const std::uint8_t* row = cells.data() + std::size_t(y - y1) * width;
        for (int x = clip.left(); x <= clip.right(); ++x) {
            const std::uint8_t cell = row[x - x1];
            if (cell == kPenCell) {
                line[x] = pen;
            } else if (cell == kBrushCell) {
                line[x] = brush;
            }
        }
    }
}
