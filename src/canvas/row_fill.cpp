/*
 * Fills boxes by writing pixels directly; FillRows truncates the ratio, so CanFillRows must have
 * accepted the picture.
 */
#include "canvas/row_fill.h"

#include <algorithm>

bool CanFillRows(const QImage& picture) {
    const qreal ratio = picture.devicePixelRatio();
    return ratio == int(ratio);
}

void FillRows(QImage& picture, const QRect& box, QRgb colour) {
    const int scale = int(picture.devicePixelRatio());
    // At scale 2, x = 3 with width 5 becomes 6 with width 10.
    const QRect device(box.topLeft() * scale, box.size() * scale);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)) + device.left(), device.width(),
                    colour);
    }
}
