#include "canvas/row_fill.h"

#include <algorithm>

bool CanFillRows(const QImage& codes) {
    const qreal ratio = codes.devicePixelRatio();
    return ratio == int(ratio);
}

void FillRows(QImage& codes, const QRect& box, uchar code) {
    const int scale = int(codes.devicePixelRatio());
    const QRect device(box.topLeft() * scale, box.size() * scale);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        std::fill_n(codes.scanLine(y) + device.left(), device.width(), code);
    }
}
