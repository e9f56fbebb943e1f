#include "canvas/row_bands.h"

#include <algorithm>

namespace {

// Rows per band; the painter keeps up to about 95 rows on the calling thread.
constexpr int kBandRows = 64;

}  // namespace

void DrawInRowBands(QPainter& painter, const QRect& client, long long firstRow, long long lastRow,
                    const std::function<void()>& draw) {
    const long long top = std::max<long long>(firstRow - kBandRows, client.top());
    const long long bottom = std::min<long long>(lastRow + kBandRows, client.bottom());
    for (long long band = top; band <= bottom; band += kBandRows) {
        painter.setClipRect(QRect(client.left(), int(band), client.width(), kBandRows) & client);
        draw();
    }
}
