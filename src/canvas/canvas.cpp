#include "canvas/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "canvas/far_line.h"
#include "canvas/gothic_families.h"
#include "canvas/row_bands.h"
#include "canvas/stamped_ellipse.h"

namespace {

// The screen's own format: showing the picture is a plain copy, with no conversion and no
// blending.
constexpr QImage::Format kPictureFormat = QImage::Format_RGB32;

// The size of characters when Font.Height is 0.
constexpr int kDefaultPixelSize = 16;

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The picture grown to `size` device pixels, its pixels kept at their place, the new part
// in the form colour.
QImage Grown(const QImage& picture, QSize size) {
    QImage grown(size, kPictureFormat);
    grown.fill(ToQColor(clBtnFace));
    {
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRectF(picture.rect()), picture, QRectF(picture.rect()));
    }
    grown.setDevicePixelRatio(picture.devicePixelRatio());
    return grown;
}

// A painter on the picture that paints no pixel half: every pixel it writes is the colour
// it was given.
struct PlainPainter : QPainter {
    explicit PlainPainter(QImage* picture) : QPainter(picture) {
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
    }
};

}  // namespace

QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor FromQColor(QColor c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

Canvas::Canvas(int clientWidth, int clientHeight, qreal devicePixelRatio) {
    image_ = QImage(1, 1, kPictureFormat);
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(ToQColor(clBtnFace));
    SetClientSize(clientWidth, clientHeight);
}

void Canvas::EnsureImageCovers(int width, int height) {
    const qreal ratio = image_.devicePixelRatio();
    const QSize logical = (QSizeF(image_.size()) / ratio).toSize();
    if (width <= logical.width() && height <= logical.height()) return;
    const QSize wanted(std::max(width, logical.width()), std::max(height, logical.height()));
    image_ = Grown(image_, (QSizeF(wanted) * ratio).toSize());
}

void Canvas::SetClientSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    EnsureImageCovers(width, height);
    clientWidth_ = width;
    clientHeight_ = height;
}

void Canvas::SetDevicePixelRatio(qreal ratio) {
    if (ratio <= 0 || ratio == image_.devicePixelRatio()) return;
    const QSize logical = (QSizeF(image_.size()) / image_.devicePixelRatio()).toSize();
    // Nearest-neighbour scaling keeps every colour as it was drawn.
    QImage scaled = image_.scaled((QSizeF(logical) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    scaled.setDevicePixelRatio(ratio);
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
    PlainPainter p(&image_);
    if (Brush.Style == bsSolid) p.fillRect(box, ToQColor(Brush.Color));
    // The outline: bands of the pen's width along the inside of each bound.
    const long long w = PenWidth();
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
    MarkDirty(box);
    const long long width = static_cast<long long>(x2) - x1;
    const long long height = static_cast<long long>(y2) - y1;
    if (CanStampEllipse(image_, width, height, PenWidth())) {
        StampEllipse(image_, x1, y1, int(width), int(height), box, ToQColor(Pen.Color).rgb(),
                     ToQColor(Brush.Color).rgb(), Brush.Style == bsSolid);
        return;
    }
    PlainPainter p(&image_);
    p.setClipRect(box);
    p.setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush(Qt::NoBrush));
    const qreal ratio = image_.devicePixelRatio();
    const auto device = [ratio](long long v) { return std::llround(double(v) * ratio); };
    constexpr long long kDeviceReach = 1LL << 29;
    if (ratio != 1.0 && std::max({std::llabs(device(x1)), std::llabs(device(x2)),
                                  std::llabs(device(y1)), std::llabs(device(y2))}) < kDeviceReach) {
        // In the screen's own pixels: a marker four client pixels across is 4 × ratio device
        // pixels across and round, where the four-pixel disc scaled up would come out lumpy
        // (7 × 7 with a shifted bottom row at 2, 5 × 5 at 1.5).
        const QRectF outer(QPointF(double(device(x1)), double(device(y1))),
                           QPointF(double(device(x2)), double(device(y2))));
        // Filled by pixel centres, which Qt's outlined ellipse is not: its bottom row comes
        // out shifted. The pen's ring, then the brush inside it.
        const qreal pen = std::max<qreal>(1, std::round(PenWidth() * ratio));
        QPainterPath ring, inside;
        ring.addEllipse(outer);
        inside.addEllipse(outer.adjusted(pen, pen, -pen, -pen));
        p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        p.setClipRect(
            QRectF(QPointF(box.topLeft()) * ratio, QSizeF(box.size()) * ratio).toAlignedRect());
        p.fillPath(ring.subtracted(inside), ToQColor(Pen.Color));
        if (Brush.Style == bsSolid) p.fillPath(inside, ToQColor(Brush.Color));
        return;
    }
    p.setPen(QPen(ToQColor(Pen.Color), PenWidth()));
    // Without antialiasing a one-pixel pen covers x to x + w of QRect(x, y, w, h).
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    FarLine line{Real(penX_), Real(penY_), Real(x), Real(y)};
    penX_ = x;
    penY_ = y;
    const bool far = IsFar(line);
    if (far && !CutToSquare(line, clientWidth_, clientHeight_, PenWidth() + 2)) return;

    PlainPainter p(&image_);
    // A flat cap leaves the end pixel out, as the classic LineTo does.
    p.setPen(QPen(ToQColor(Pen.Color), PenWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    auto draw = [&] {
        if (far) {
            p.drawLine(QLineF(double(line.x0), double(line.y0), double(line.x1), double(line.y1)));
        } else {
            p.drawLine(QLine(int(line.x0), int(line.y0), int(line.x1), int(line.y1)));
        }
    };
    DrawInRowBands(p, ClientRect(), NearestWhole(std::min(line.y0, line.y1)),
                   NearestWhole(std::max(line.y0, line.y1)), draw);
    const long long pad = PenWidth() + 1;
    MarkDirty(ClippedBox(NearestWhole(std::min(line.x0, line.x1)) - pad,
                         NearestWhole(std::min(line.y0, line.y1)) - pad,
                         NearestWhole(std::max(line.x0, line.x1)) + pad + 1,
                         NearestWhole(std::max(line.y0, line.y1)) + pad + 1));
}

QFont Canvas::CurrentFont() const {
    if (fontResolved_ && resolvedHeight_ == Font.Height) return resolvedFont_;
    QFont font;
    font.setFamilies(GothicFamilies());
    font.setPixelSize(kDefaultPixelSize);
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
    resolvedFont_ = font;
    resolvedHeight_ = Font.Height;
    fontResolved_ = true;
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
    MarkDirty(box);
    PlainPainter p(&image_);
    if (Brush.Style == bsSolid) p.fillRect(box, ToQColor(Brush.Color));
    const int baseline = y + metrics.ascent();
    p.setClipRect(ClientRect());
    if (image_.devicePixelRatio() == 1.0) {
        p.setFont(font);
        p.setPen(ToQColor(Font.Color));
        p.drawText(QPoint(x, baseline), s);
        return;
    }
    // Under a scale QPainter's drawText softens the edges of large glyphs whatever the font
    // and the hints ask; the glyphs' outlines filled without antialiasing keep the text to
    // its one colour.
    QPainterPath outline;
    outline.addText(QPointF(x, baseline), font, s);
    p.fillPath(outline, ToQColor(Font.Color));
}

TColor Canvas::Pixel(int x, int y) const {
    if (!ClientRect().contains(x, y)) return clBtnFace;
    const qreal ratio = image_.devicePixelRatio();
    return FromQColor(QColor(image_.pixel(int(x * ratio), int(y * ratio))));
}

QImage Canvas::Image() const {
    const qreal ratio = image_.devicePixelRatio();
    const QSize device = (QSizeF(clientWidth_, clientHeight_) * ratio).toSize();
    return image_.copy(QRect(QPoint(0, 0), device).intersected(image_.rect()));
}

QRect Canvas::DeviceArea(const QRect& area) const {
    const qreal ratio = image_.devicePixelRatio();
    return QRectF(QRectF(area).topLeft() * ratio, QRectF(area).size() * ratio)
        .toAlignedRect()
        .intersected(image_.rect());
}

void Canvas::CopyTo(QPainter& painter, const QRect& area) const {
    const qreal ratio = image_.devicePixelRatio();
    const QRect device = DeviceArea(area);
    painter.drawImage(QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio),
                      image_, QRectF(device));
}

QRect Canvas::TakeDirtyRect() {
    const QRect r = dirty_;
    dirty_ = QRect();
    return r;
}
