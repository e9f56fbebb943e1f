#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Line ends further out than this are cut back towards the client area before they
// reach the rasteriser, which is not made for coordinates near the 32-bit limits.
constexpr long double kSafeCoordinate = 1 << 20;

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Cuts the segment (x0, y0)-(x1, y1) to the box [lo, hi] on both axes (Liang-Barsky).
// False when nothing of it lies inside.
bool ClipSegment(long double& x0, long double& y0, long double& x1, long double& y1, long double lo,
                 long double hi) {
    long double t0 = 0, t1 = 1;
    const long double dx = x1 - x0, dy = y1 - y0;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {x0 - lo, hi - x0, y0 - lo, hi - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const long double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    const long double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

}  // namespace

QFont FormFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(16);
    return font;
}

QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor FromQColor(QColor c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

Canvas::Canvas(int clientWidth, int clientHeight, qreal devicePixelRatio) {
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(ToQColor(clBtnFace));
    SetClientSize(clientWidth, clientHeight);
}

void Canvas::EnsureImageCovers(int width, int height) {
    const qreal ratio = image_.devicePixelRatio();
    const QSize logical = (QSizeF(image_.size()) / ratio).toSize();
    if (width <= logical.width() && height <= logical.height()) return;
    const QSize wanted(std::max(width, logical.width()), std::max(height, logical.height()));
    QImage grown((QSizeF(wanted) * ratio).toSize(), QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(ToQColor(clBtnFace));
    QPainter p(&grown);
    p.drawImage(0, 0, image_);
    p.end();
    image_ = std::move(grown);
}

void Canvas::SetClientSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    EnsureImageCovers(width, height);
    const QRegion gained = QRegion(0, 0, width, height) - QRegion(ClientRect());
    if (!gained.isEmpty()) {
        QPainter p(&image_);
        for (const QRect& r : gained) p.fillRect(r, ToQColor(clBtnFace));
    }
    clientWidth_ = width;
    clientHeight_ = height;
}

void Canvas::SetDevicePixelRatio(qreal ratio) {
    if (ratio <= 0 || ratio == image_.devicePixelRatio()) return;
    const QSize logical = (QSizeF(image_.size()) / image_.devicePixelRatio()).toSize();
    QImage scaled((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    scaled.setDevicePixelRatio(ratio);
    scaled.fill(ToQColor(clBtnFace));
    QPainter p(&scaled);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(logical)), image_);
    p.end();
    image_ = std::move(scaled);
    MarkDirty(ClientRect());
}

QRect Canvas::ClippedBox(long long x1, long long y1, long long x2, long long y2) const {
    x1 = std::max<long long>(x1, 0);
    y1 = std::max<long long>(y1, 0);
    x2 = std::min<long long>(x2, clientWidth_);
    y2 = std::min<long long>(y2, clientHeight_);
    if (x2 <= x1 || y2 <= y1) return {};
    return QRect(int(x1), int(y1), int(x2 - x1), int(y2 - y1));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    const QRect box = ClippedBox(x1, y1, x2, y2);
    if (box.isEmpty()) return;
    QPainter p(&image_);
    if (Brush.Style == bsSolid) p.fillRect(box, ToQColor(Brush.Color));
    // The outline: bands of the pen's width along the inside of each bound.
    const long long w = std::max(Pen.Width, 1);
    const QRect bands[4] = {
        ClippedBox(x1, y1, x2, y1 + w),  // top
        ClippedBox(x1, y2 - w, x2, y2),  // bottom
        ClippedBox(x1, y1, x1 + w, y2),  // left
        ClippedBox(x2 - w, y1, x2, y2),  // right
    };
    for (const QRect& band : bands) {
        if (!band.isEmpty()) p.fillRect(band, ToQColor(Pen.Color));
    }
    MarkDirty(box);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    const QRect box = ClippedBox(x1, y1, x2, y2);
    if (box.isEmpty()) return;
    QPainter p(&image_);
    p.setClipRect(box);
    p.setPen(QPen(ToQColor(Pen.Color), std::max(Pen.Width, 1)));
    p.setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush(Qt::NoBrush));
    // Without antialiasing a one-pixel pen covers x to x + w of QRect(x, y, w, h).
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    MarkDirty(box);
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    long double x0 = penX_, y0 = penY_, x1 = x, y1 = y;
    penX_ = x;
    penY_ = y;
    const long double margin = std::max(Pen.Width, 1) + 2;
    const long double lo = -margin;
    const long double hi = std::max(clientWidth_, clientHeight_) + margin;
    const bool far = std::fabs(x0) > kSafeCoordinate || std::fabs(y0) > kSafeCoordinate ||
                     std::fabs(x1) > kSafeCoordinate || std::fabs(y1) > kSafeCoordinate;
    if (far && !ClipSegment(x0, y0, x1, y1, lo, hi)) return;

    QPainter p(&image_);
    p.setClipRect(ClientRect());
    // A flat cap leaves the end pixel out, as the classic LineTo does.
    p.setPen(QPen(ToQColor(Pen.Color), std::max(Pen.Width, 1), Qt::SolidLine, Qt::FlatCap,
                  Qt::MiterJoin));
    if (far) {
        p.drawLine(QLineF(double(x0), double(y0), double(x1), double(y1)));
    } else {
        p.drawLine(QLine(int(x0), int(y0), int(x1), int(y1)));
    }
    const long long pad = std::max(Pen.Width, 1) + 1;
    MarkDirty(ClippedBox(std::llround(std::min(x0, x1)) - pad, std::llround(std::min(y0, y1)) - pad,
                         std::llround(std::max(x0, x1)) + pad + 1,
                         std::llround(std::max(y0, y1)) + pad + 1));
}

QFont Canvas::CurrentFont() const {
    QFont font = FormFont();
    font.setStyleStrategy(QFont::NoAntialias);
    if (Font.Height < 0) {
        font.setPixelSize(-Font.Height);
    } else if (Font.Height > 0) {
        // A cell height: the largest character size whose line height fits it.
        int size = Font.Height;
        for (; size > 1; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).height() <= Font.Height) break;
        }
        font.setPixelSize(size);
    }
    return font;
}

int Canvas::TextWidth(const std::string& text) const {
    return QFontMetrics(CurrentFont()).horizontalAdvance(FromUtf8(text));
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    const QFont font = CurrentFont();
    const QFontMetrics metrics(font);
    const QString s = FromUtf8(text);
    const QRect box = ClippedBox(x, y, static_cast<long long>(x) + metrics.horizontalAdvance(s),
                                 static_cast<long long>(y) + metrics.height());
    if (box.isEmpty()) return;
    QPainter p(&image_);
    p.setClipRect(ClientRect());
    if (Brush.Style == bsSolid) p.fillRect(box, ToQColor(Brush.Color));
    p.setFont(font);
    p.setPen(ToQColor(Font.Color));
    p.drawText(QPoint(x, y + metrics.ascent()), s);
    MarkDirty(box);
}

TColor Canvas::Pixel(int x, int y) const {
    if (!ClientRect().contains(x, y)) return clBtnFace;
    const qreal ratio = image_.devicePixelRatio();
    return FromQColor(image_.pixelColor(int(x * ratio), int(y * ratio)));
}

QRect Canvas::TakeDirtyRect() {
    const QRect r = dirty_;
    dirty_ = QRect();
    return r;
}
