#include "canvas/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "canvas/colour_codes.h"
#include "canvas/colour_rows.h"
#include "canvas/far_line.h"
#include "canvas/gothic_families.h"
#include "canvas/remembered_text.h"
#include "canvas/row_bands.h"
#include "canvas/row_fill.h"
#include "canvas/stamped_ellipse.h"

namespace {

// The size of characters when Font.Height is 0.
constexpr int kDefaultPixelSize = 16;

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Grows the picture to `size` device pixels, codes kept at their place, the rest `fill`.
QImage Grown(const QImage& codes, QSize size, uchar fill) {
    QImage grown(size, kCodeImageFormat);
    grown.setDevicePixelRatio(codes.devicePixelRatio());
    grown.fill(fill);
    const int rows = std::min(codes.height(), size.height());
    const int bytes = std::min(codes.width(), size.width());
    for (int y = 0; y < rows; ++y) std::copy_n(codes.constScanLine(y), bytes, grown.scanLine(y));
    return grown;
}

// A painter on the picture that paints no pixel half: every pixel it writes is a code.
struct CodePainter : QPainter {
    explicit CodePainter(QImage* picture) : QPainter(picture) {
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
    image_ = QImage(1, 1, kCodeImageFormat);
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(CodeOf(clBtnFace));
    SetClientSize(clientWidth, clientHeight);
}

void Canvas::EnsureImageCovers(int width, int height) {
    const qreal ratio = image_.devicePixelRatio();
    const QSize logical = (QSizeF(image_.size()) / ratio).toSize();
    if (width <= logical.width() && height <= logical.height()) return;
    const QSize wanted(std::max(width, logical.width()), std::max(height, logical.height()));
    image_ = Grown(image_, (QSizeF(wanted) * ratio).toSize(), CodeOf(clBtnFace));
}

void Canvas::SetClientSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    EnsureImageCovers(width, height);
    const QRegion gained = QRegion(0, 0, width, height) - QRegion(ClientRect());
    for (const QRect& r : gained) FillBox(r, clBtnFace);
    clientWidth_ = width;
    clientHeight_ = height;
}

void Canvas::SetDevicePixelRatio(qreal ratio) {
    if (ratio <= 0 || ratio == image_.devicePixelRatio()) return;
    const QSize logical = (QSizeF(image_.size()) / image_.devicePixelRatio()).toSize();
    // Nearest-neighbour scaling keeps every code a code.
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

void Canvas::FillBox(const QRect& box, TColor colour) {
    if (CanFillRows(image_)) {
        FillRows(image_, box, CodeOf(colour));
    } else {
        CodePainter(&image_).fillRect(box, CodeGrey(colour));
    }
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    const QRect box = ClippedBox(x1, y1, x2, y2);
    if (box.isEmpty()) return;
    if (Brush.Style == bsSolid) FillBox(box, Brush.Color);
    // The outline: bands of the pen's width along the inside of each bound.
    const long long w = PenWidth();
    const QRect bands[4] = {
        ClippedBox(x1, y1, x2, y1 + w),  // top
        ClippedBox(x1, y2 - w, x2, y2),  // bottom
        ClippedBox(x1, y1, x1 + w, y2),  // left
        ClippedBox(x2 - w, y1, x2, y2),  // right
    };
    for (const QRect& band : bands) {
        if (!band.isEmpty()) FillBox(band, Pen.Color);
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
        StampEllipse(image_, x1, y1, int(width), int(height), box, CodeOf(Pen.Color),
                     CodeOf(Brush.Color), Brush.Style == bsSolid);
        return;
    }
    CodePainter p(&image_);
    p.setClipRect(box);
    p.setPen(QPen(CodeGrey(Pen.Color), PenWidth()));
    p.setBrush(Brush.Style == bsSolid ? QBrush(CodeGrey(Brush.Color)) : QBrush(Qt::NoBrush));
    // Without antialiasing a one-pixel pen covers x to x + w of QRect(x, y, w, h).
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    FarLine line{static_cast<long double>(penX_), static_cast<long double>(penY_),
                 static_cast<long double>(x), static_cast<long double>(y)};
    penX_ = x;
    penY_ = y;
    const bool far = IsFar(line);
    if (far && !CutToSquare(line, clientWidth_, clientHeight_, PenWidth() + 2)) return;

    CodePainter p(&image_);
    // A flat cap leaves the end pixel out, as the classic LineTo does.
    p.setPen(QPen(CodeGrey(Pen.Color), PenWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    DrawInRowBands(
        p, ClientRect(), std::llround(std::min(line.y0, line.y1)),
        std::llround(std::max(line.y0, line.y1)), [&] {
            if (far) {
                p.drawLine(
                    QLineF(double(line.x0), double(line.y0), double(line.x1), double(line.y1)));
            } else {
                p.drawLine(QLine(int(line.x0), int(line.y0), int(line.x1), int(line.y1)));
            }
        });
    const long long pad = PenWidth() + 1;
    MarkDirty(ClippedBox(std::llround(std::min(line.x0, line.x1)) - pad,
                         std::llround(std::min(line.y0, line.y1)) - pad,
                         std::llround(std::max(line.x0, line.x1)) + pad + 1,
                         std::llround(std::max(line.y0, line.y1)) + pad + 1));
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
    if (Brush.Style == bsSolid) FillBox(box, Brush.Color);
    const int baseline = y + metrics.ascent();
    if (CanRememberText(image_)) {
        DrawRememberedText(image_, font, s, x, baseline, ClientRect(), CodeOf(Font.Color));
        return;
    }
    // On a scaled picture QPainter draws large glyphs from their outlines with softened
    // edges; each pixel it touched becomes either the font colour or what it was, by the
    // nearer level, so that no blend is stored as a code of its own.
    const qreal ratio = image_.devicePixelRatio();
    const QRect reach =
        metrics.boundingRect(s)
            .translated(x, baseline)
            .adjusted(-metrics.height(), -metrics.height(), metrics.height(), metrics.height());
    const QRect device =
        QRectF(QPointF(reach.topLeft()) * ratio, QSizeF(reach.size()) * ratio).toAlignedRect() &
        image_.rect();
    const QImage before = image_.copy(device);
    const uchar ink = CodeOf(Font.Color);
    {
        CodePainter p(&image_);
        p.setClipRect(ClientRect());
        p.setFont(font);
        p.setPen(CodeGrey(Font.Color));
        p.drawText(QPoint(x, baseline), s);
    }
    for (int row = 0; row < device.height(); ++row) {
        const uchar* was = before.constScanLine(row);
        uchar* now = image_.scanLine(device.top() + row) + device.left();
        for (int col = 0; col < device.width(); ++col) {
            if (now[col] == was[col] || now[col] == ink) continue;
            now[col] = std::abs(now[col] - ink) <= std::abs(now[col] - was[col]) ? ink : was[col];
        }
    }
}

TColor Canvas::Pixel(int x, int y) const {
    if (!ClientRect().contains(x, y)) return clBtnFace;
    const qreal ratio = image_.devicePixelRatio();
    return ColourOfCode(image_.constScanLine(int(y * ratio))[int(x * ratio)]);
}

QImage Canvas::Image() const {
    const qreal ratio = image_.devicePixelRatio();
    const QSize device = (QSizeF(clientWidth_, clientHeight_) * ratio).toSize();
    QImage picture;
    ColourRows(image_, QRect(QPoint(0, 0), device).intersected(image_.rect()), picture);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void Canvas::Show(QPainter& painter, const QRect& area) const {
    if (ShowDirectly(painter, image_, area)) return;
    const qreal ratio = image_.devicePixelRatio();
    const QRect device = QRectF(QRectF(area).topLeft() * ratio, QRectF(area).size() * ratio)
                             .toAlignedRect()
                             .intersected(image_.rect());
    // In bands, so that a repaint of a large window never needs a second full picture.
    constexpr int kBandRows = 64;
    QImage colours;
    for (int top = device.top(); top <= device.bottom(); top += kBandRows) {
        const QRect band(device.left(), top, device.width(),
                         std::min(kBandRows, device.bottom() + 1 - top));
        ColourRows(image_, band, colours);
        painter.drawImage(QRectF(QPointF(band.topLeft()) / ratio, QSizeF(band.size()) / ratio),
                          colours);
    }
}

QRect Canvas::TakeDirtyRect() {
    const QRect r = dirty_;
    dirty_ = QRect();
    return r;
}
