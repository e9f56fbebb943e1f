#include "document/grid_cursor.h"

#include "core/conversions.h"

namespace {

// The outer ring's half side: the marker (four pixels across) and a white ring fit inside
// with room to see both.
constexpr int kOuterHalf = 6;

}  // namespace

QRect GridCursorBox(const PlotGeometry& g, Point p) {
    const int x = ToScreenX(g, p.X);
    const int y = ToScreenY(g, p.Y);
    return QRect(x - kOuterHalf, y - kOuterHalf, 2 * kOuterHalf, 2 * kOuterHalf);
}

void DrawGridCursor(QPainter& painter, const PlotGeometry& g, Point p) {
    const QRect outer = GridCursorBox(g, p);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen covers x to x + w of QRect(x, y, w, h): the box's own pixels.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(outer.adjusted(1, 1, -2, -2));
    painter.restore();
}
