/*
 * Turns code bytes into 32-bit pixels through the code colour table. ColourRow does the work for
 * one row; ColourRows runs it over a rectangle into a separate image, while ShowDirectly runs it
 * over the clipped region into the paint device's own rows. ShowDirectly makes its checks before
 * the first write, so a caller can still draw another way after a refusal.
 */
#include "canvas/colour_rows.h"

#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "canvas/colour_codes.h"

namespace {

void ColourRow(const uchar* in, QRgb* out, int width, const QList<QRgb>& table) {
    int x = 0;
    while (x < width) {
        const uchar code = in[x];
        // The code repeated in all eight bytes, 2 giving 0x0202020202020202, so byte order does
        // not matter to the comparison below.
        const std::uint64_t eight = 0x0101010101010101ull * code;
        const QRgb colour = table[code];
        out[x++] = colour;
        while (x + 8 <= width) {
            std::uint64_t next;
            // Copied with memcpy because in + x need not be aligned for a 64-bit read.
            std::memcpy(&next, in + x, 8);
            if (next != eight) break;
            std::fill_n(out + x, 8, colour);
            x += 8;
        }
        while (x < width && in[x] == code) out[x++] = colour;
    }
}

bool IsWhole(qreal v) {
    return v == std::floor(v);
}

}  // namespace

void ColourRows(const QImage& codes, const QRect& deviceRect, QImage& out) {
    if (out.size() != deviceRect.size() || out.format() != QImage::Format_RGB32) {
        out = QImage(deviceRect.size(), QImage::Format_RGB32);
    }
    const QList<QRgb>& table = CodeColourTable();
    for (int y = 0; y < deviceRect.height(); ++y) {
        ColourRow(codes.constScanLine(deviceRect.y() + y) + deviceRect.x(),
                  reinterpret_cast<QRgb*>(out.scanLine(y)), deviceRect.width(), table);
    }
}

bool ShowDirectly(QPainter& painter, const QImage& codes, const QRect& area) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image) {
        return false;
    }
    auto* target = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    // Only a shift and the picture's own scale: each code lands on one target pixel.
    const QTransform t = painter.deviceTransform();
    const qreal ratio = codes.devicePixelRatio();
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio ||
        !IsWhole(t.dx()) || !IsWhole(t.dy()) || !IsWhole(area.x() * ratio) ||
        !IsWhole(area.y() * ratio)) {
        return false;
    }
    // Takes a picture pixel to its target pixel. The loop below subtracts it to find the source:
    // with a shift of 10, target column 15 reads code column 5.
    const QPoint shift(int(t.dx()), int(t.dy()));
    QRegion region = t.mapRect(QRectF(area)).toAlignedRect();
    if (painter.hasClipping()) region &= t.map(painter.clipRegion());
    if (!engine->systemClip().isEmpty()) region &= engine->systemClip();
    // This and the next step bound the raw row pointers below, first to the pixels the target has,
    // then to those the picture has.
    region &= target->rect();
    region &= codes.rect().translated(shift);
    const QList<QRgb>& table = CodeColourTable();
    for (const QRect& r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            ColourRow(codes.constScanLine(y - shift.y()) + (r.left() - shift.x()),
                      reinterpret_cast<QRgb*>(target->scanLine(y)) + r.left(), r.width(), table);
        }
    }
    // An empty region also ends here: there was nothing to draw, which is not a refusal.
    return true;
}
