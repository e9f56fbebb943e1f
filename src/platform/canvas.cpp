#include "platform/canvas.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Line ends further out than this are cut back towards the client area before they
// reach the rasteriser, which is not made for coordinates near the 32-bit limits.
constexpr long double kSafeCoordinate = 1 << 20;

// Ellipses up to this size in a one-pixel pen are stamped from a pattern. The painter
// draws them identically wherever they lie, so the pattern holds for every position.
constexpr long long kMaxStampedSide = 32;

// Rows per band when drawing a line; the painter fills up to about 95 rows in one thread.
constexpr int kLineBandRows = 64;

enum EllipseCell : std::uint8_t { kUntouched, kPenCell, kBrushCell };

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

// The cells of an ellipse filling a width x height box in a one-pixel pen, with or without
// its interior, as the painter draws it.
const std::vector<std::uint8_t>& EllipsePattern(int width, int height, bool filled) {
    using Patterns = std::map<std::tuple<int, int, bool>, std::vector<std::uint8_t>>;
    thread_local Patterns patterns;
    thread_local const Patterns::value_type* last = nullptr;
    const auto key = std::make_tuple(width, height, filled);
    if (last && last->first == key) return last->second;
    auto [it, added] = patterns.try_emplace(key);
    last = &*it;
    if (!added) return it->second;
    // Drawn once in three distinct colours, exactly as a marker would be drawn in place.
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

// The pixels that the painter inks for one glyph drawn with its origin at a given fraction
// of a pixel (in 64ths), relative to the whole pixel that holds the origin.
struct GlyphInk {
    // A run of inked pixels in one row, relative to the pixel that holds the origin.
    struct Run {
        int y, x, length;
    };
    QRect box;
    std::vector<Run> runs;
};

QString FontKey(const QRawFont& font) {
    return font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') +
           QString::number(font.pixelSize()) + QLatin1Char('|') +
           QString::number(int(font.hintingPreference()));
}

const GlyphInk& InkOf(const QRawFont& font, const QString& fontKey, quint32 glyph,
                      int sixtyFourthsX, int sixtyFourthsY) {
    thread_local std::map<std::tuple<QString, quint32, int, int>, GlyphInk> inks;
    auto [it, added] = inks.try_emplace({fontKey, glyph, sixtyFourthsX, sixtyFourthsY});
    if (!added) return it->second;
    GlyphInk& ink = it->second;
    const QPointF fraction(sixtyFourthsX / 64.0, sixtyFourthsY / 64.0);
    ink.box = font.boundingRect(glyph).translated(fraction).toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage drawn(ink.box.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter p(&drawn);
    p.setPen(Qt::black);
    QGlyphRun one;
    one.setRawFont(font);
    one.setGlyphIndexes({glyph});
    one.setPositions({fraction - QPointF(ink.box.topLeft())});
    p.drawGlyphRun(QPointF(0, 0), one);
    p.end();
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width();) {
            if (row[x] == qRgb(255, 255, 255)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < drawn.width() && row[x] != qRgb(255, 255, 255)) ++x;
            ink.runs.push_back({ink.box.top() + y, ink.box.left() + start, x - start});
        }
    }
    return ink;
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

namespace {

// The picture keeps one byte per pixel, a code for its colour: a grey is its own level,
// and the two chart colours take levels 1 and 2, which no drawing uses as greys. That is a
// quarter of the memory of a colour picture, which counts for a maximised window on a
// large screen. Other colours are stored as their grey.
constexpr uchar kBlueCode = 1, kRedCode = 2;

uchar CodeOf(TColor c) {
    if (c == clBlue) return kBlueCode;
    if (c == clRed) return kRedCode;
    return uchar(qGray(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
}

TColor ColourOfCode(uchar code) {
    if (code == kBlueCode) return clBlue;
    if (code == kRedCode) return clRed;
    return TColor(code) * 0x010101u;
}

// Painting on the picture in this colour writes the code.
QColor PaintColour(TColor c) {
    const int code = CodeOf(c);
    return QColor(code, code, code);
}

const QList<QRgb>& ColourTable() {
    static const QList<QRgb> table = [] {
        QList<QRgb> t(256);
        for (int code = 0; code < 256; ++code) {
            const TColor c = ColourOfCode(uchar(code));
            t[code] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        }
        return t;
    }();
    return table;
}

// The codes of the given device rectangle as a colour image.
QImage ColourImage(const QImage& codes, const QRect& deviceRect) {
    QImage view(codes.constScanLine(deviceRect.y()) + deviceRect.x(), deviceRect.width(),
                deviceRect.height(), codes.bytesPerLine(), QImage::Format_Indexed8);
    view.setColorTable(ColourTable());
    return view.convertToFormat(QImage::Format_RGB32);
}

// Grows the picture to `size` device pixels, codes kept at their place, the rest `fill`.
QImage Grown(const QImage& codes, QSize size, uchar fill) {
    QImage grown(size, Canvas::kPictureFormat);
    grown.setDevicePixelRatio(codes.devicePixelRatio());
    grown.fill(fill);
    const int rows = std::min(codes.height(), size.height());
    const int bytes = std::min(codes.width(), size.width());
    for (int y = 0; y < rows; ++y) std::copy_n(codes.constScanLine(y), bytes, grown.scanLine(y));
    return grown;
}

}  // namespace

TColor FromQColor(QColor c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

Canvas::Canvas(int clientWidth, int clientHeight, qreal devicePixelRatio) {
    image_ = QImage(1, 1, kPictureFormat);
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
    ForgetUniformArea();
    width = std::max(width, 0);
    height = std::max(height, 0);
    EnsureImageCovers(width, height);
    const QRegion gained = QRegion(0, 0, width, height) - QRegion(ClientRect());
    for (const QRect& r : gained) FillBox(r, CodeOf(clBtnFace));
    clientWidth_ = width;
    clientHeight_ = height;
}

void Canvas::SetDevicePixelRatio(qreal ratio) {
    if (ratio <= 0 || ratio == image_.devicePixelRatio()) return;
    ForgetUniformArea();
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

void Canvas::FillBox(const QRect& box, uchar code) {
    const qreal ratio = image_.devicePixelRatio();
    const int scale = int(ratio);
    if (scale != ratio) {
        QPainter p(&image_);
        p.fillRect(box, QColor(code, code, code));
        return;
    }
    // Row by row: a plain memset, where the painter would hand a large fill to its threads.
    const QRect device(box.topLeft() * scale, box.size() * scale);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        std::fill_n(image_.scanLine(y) + device.left(), device.width(), code);
    }
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    const QRect box = ClippedBox(x1, y1, x2, y2);
    if (box.isEmpty()) return;
    const uchar brush = CodeOf(Brush.Color);
    const uchar pen = CodeOf(Pen.Color);
    const bool filled = Brush.Style == bsSolid;
    const bool alreadyFilled = uniformCode_ == brush && uniformArea_.contains(box);
    if (filled && !alreadyFilled) FillBox(box, brush);
    // The outline: bands of the pen's width along the inside of each bound.
    const long long w = std::max(Pen.Width, 1);
    const QRect bands[4] = {
        ClippedBox(x1, y1, x2, y1 + w),  // top
        ClippedBox(x1, y2 - w, x2, y2),  // bottom
        ClippedBox(x1, y1, x1 + w, y2),  // left
        ClippedBox(x2 - w, y1, x2, y2),  // right
    };
    for (const QRect& band : bands) {
        if (!band.isEmpty()) FillBox(band, pen);
    }
    if (filled && pen == brush) {
        if (!alreadyFilled) uniformArea_ = box;
    } else if (filled) {
        uniformArea_ = ClippedBox(x1 + w, y1 + w, static_cast<long long>(x2) - w,
                                  static_cast<long long>(y2) - w);
    } else {
        ForgetUniformArea();
    }
    uniformCode_ = brush;
    MarkDirty(box);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    const QRect box = ClippedBox(x1, y1, x2, y2);
    if (box.isEmpty()) return;
    ForgetUniformArea();
    const long long width = static_cast<long long>(x2) - x1;
    const long long height = static_cast<long long>(y2) - y1;
    if (Pen.Width <= 1 && image_.devicePixelRatio() == 1.0 && width <= kMaxStampedSide &&
        height <= kMaxStampedSide) {
        StampEllipse(x1, y1, int(width), int(height), box);
    } else {
        QPainter p(&image_);
        p.setClipRect(box);
        p.setPen(QPen(PaintColour(Pen.Color), std::max(Pen.Width, 1)));
        p.setBrush(Brush.Style == bsSolid ? QBrush(PaintColour(Brush.Color)) : QBrush(Qt::NoBrush));
        // Without antialiasing a one-pixel pen covers x to x + w of QRect(x, y, w, h).
        p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    }
    MarkDirty(box);
}

void Canvas::StampEllipse(int x1, int y1, int width, int height, const QRect& box) {
    const bool filled = Brush.Style == bsSolid;
    const std::vector<std::uint8_t>& cells = EllipsePattern(width, height, filled);
    const uchar pen = CodeOf(Pen.Color);
    const uchar brush = CodeOf(Brush.Color);
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        uchar* const line = bits + y * stride;
        const std::uint8_t* row = cells.data() + std::size_t(y - y1) * width;
        for (int x = box.left(); x <= box.right(); ++x) {
            const std::uint8_t cell = row[x - x1];
            if (cell == kPenCell) {
                line[x] = pen;
            } else if (cell == kBrushCell) {
                line[x] = brush;
            }
        }
    }
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    ForgetUniformArea();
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
    // A flat cap leaves the end pixel out, as the classic LineTo does.
    p.setPen(QPen(PaintColour(Pen.Color), std::max(Pen.Width, 1), Qt::SolidLine, Qt::FlatCap,
                  Qt::MiterJoin));
    // Drawn in bands of rows: the painter hands a line over many rows to its thread pool,
    // which costs more than the line itself. Clipping leaves every pixel where it was.
    const QRect client = ClientRect();
    const long long top = std::max<long long>(std::llround(std::min(y0, y1)) - kLineBandRows, 0);
    const long long bottom =
        std::min<long long>(std::llround(std::max(y0, y1)) + kLineBandRows, client.bottom());
    for (long long band = top; band <= bottom; band += kLineBandRows) {
        p.setClipRect(QRect(0, int(band), client.width(), kLineBandRows).intersected(client));
        if (far) {
            p.drawLine(QLineF(double(x0), double(y0), double(x1), double(y1)));
        } else {
            p.drawLine(QLine(int(x0), int(y0), int(x1), int(y1)));
        }
    }
    const long long pad = std::max(Pen.Width, 1) + 1;
    MarkDirty(ClippedBox(std::llround(std::min(x0, x1)) - pad, std::llround(std::min(y0, y1)) - pad,
                         std::llround(std::max(x0, x1)) + pad + 1,
                         std::llround(std::max(y0, y1)) + pad + 1));
}

QFont Canvas::CurrentFont() const {
    if (fontResolved_ && resolvedHeight_ == Font.Height) return resolvedFont_;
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
    ForgetUniformArea();
    if (Brush.Style == bsSolid) {
        QPainter p(&image_);
        p.fillRect(box, PaintColour(Brush.Color));
    }
    const long long baseline = static_cast<long long>(y) + metrics.ascent();
    if (image_.devicePixelRatio() != 1.0 || !StampText(font, s, x, baseline)) {
        QPainter p(&image_);
        p.setClipRect(ClientRect());
        p.setFont(font);
        p.setPen(PaintColour(Font.Color));
        p.drawText(QPoint(x, int(baseline)), s);
    }
    MarkDirty(box);
}

bool Canvas::StampText(const QFont& font, const QString& s, long long x, long long baseline) {
    QTextLayout layout(s, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) return true;  // no text
    line.setLineWidth(std::numeric_limits<int>::max() / 2);
    layout.endLayout();

    struct Placed {
        const GlyphInk* ink;
        long long x, y;
    };
    std::vector<Placed> placed;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QString key = FontKey(raw);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Glyph positions are whole 64ths of a pixel; anything else goes to the painter.
            const double gx = positions[i].x() * 64, gy = (positions[i].y() - line.ascent()) * 64;
            if (gx != std::floor(gx) || gy != std::floor(gy)) return false;
            const long long wholeX = static_cast<long long>(std::floor(gx / 64));
            const long long wholeY = static_cast<long long>(std::floor(gy / 64));
            const GlyphInk& ink =
                InkOf(raw, key, glyphs[i], int(gx - wholeX * 64.0), int(gy - wholeY * 64.0));
            placed.push_back({&ink, x + wholeX, baseline + wholeY});
        }
    }
    const uchar colour = CodeOf(Font.Color);
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (const Placed& g : placed) {
        for (const GlyphInk::Run& run : g.ink->runs) {
            const QRect r =
                ClippedBox(g.x + run.x, g.y + run.y, g.x + run.x + run.length, g.y + run.y + 1);
            if (r.isEmpty()) continue;
            std::fill_n(bits + r.y() * stride + r.x(), r.width(), colour);
        }
        const QRect& box = g.ink->box;
        MarkDirty(ClippedBox(g.x + box.left(), g.y + box.top(), g.x + box.left() + box.width(),
                             g.y + box.top() + box.height()));
    }
    return true;
}

TColor Canvas::Pixel(int x, int y) const {
    if (!ClientRect().contains(x, y)) return clBtnFace;
    const qreal ratio = image_.devicePixelRatio();
    return ColourOfCode(image_.constScanLine(int(y * ratio))[int(x * ratio)]);
}

QImage Canvas::Image() const {
    QImage picture = ColourImage(image_, image_.rect());
    picture.setDevicePixelRatio(image_.devicePixelRatio());
    return picture;
}

void Canvas::Show(QPainter& painter, const QRect& area) const {
    const qreal ratio = image_.devicePixelRatio();
    const QRect device = QRectF(QRectF(area).topLeft() * ratio, QRectF(area).size() * ratio)
                             .toAlignedRect()
                             .intersected(image_.rect());
    // In bands, so that a repaint of a large window never needs a second full picture.
    constexpr int kBandRows = 64;
    for (int top = device.top(); top <= device.bottom(); top += kBandRows) {
        const QRect band(device.left(), top, device.width(),
                         std::min(kBandRows, device.bottom() + 1 - top));
        painter.drawImage(QRectF(QPointF(band.topLeft()) / ratio, QSizeF(band.size()) / ratio),
                          ColourImage(image_, band));
    }
}

QRect Canvas::TakeDirtyRect() {
    const QRect r = dirty_;
    dirty_ = QRect();
    return r;
}
