/*
 * Draws text as solid pixel runs recorded from one QPainter drawing. InkOf renders black on white
 * into a mask and collects each stretch that is not white; DrawRememberedText keeps the result per
 * thread, shifts the runs into place and clips them. The runs are relative to the baseline and
 * hold no colour, so moving or recolouring the text needs no new ink.
 */
#include "canvas/remembered_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// The pixels QPainter inks for a text, as runs in rows relative to the left end of its
// baseline.
struct TextInk {
    struct Run {
        int y, x, length;
    };
    QFont font;
    QString text;
    std::vector<Run> runs;
};

TextInk InkOf(const QFont& font, const QString& text) {
    TextInk ink{font, text, {}};
    const QFontMetrics metrics(font);
    // Glyphs may reach beyond their advance and their ascent: a generous margin.
    const int margin = metrics.height();
    const QRect bounds =
        metrics.boundingRect(text).united(QRect(0, -metrics.ascent(), 1, metrics.height()));
    const QRect box = bounds.adjusted(-margin, -margin, margin, margin);
    QImage mask(box.size(), QImage::Format_Grayscale8);
    mask.fill(255);
    QPainter p(&mask);
    // A run records only inked or not, with no coverage, so the mask is drawn without smoothing.
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    // Puts the baseline's left end at -box.topLeft() in the mask; adding box.top() and box.left()
    // below turns mask positions back into offsets from it.
    p.drawText(-box.topLeft(), text);
    p.end();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < mask.width();) {
            if (row[x] == 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && row[x] != 255) ++x;
            ink.runs.push_back({box.top() + y, box.left() + start, x - start});
        }
    }
    return ink;
}

}  // namespace

bool CanRememberText(const QImage& picture) {
    return picture.devicePixelRatio() == 1.0;
}

void DrawRememberedText(QImage& picture, const QFont& font, const QString& text, int x,
                        int baseline, const QRect& clip, QRgb colour) {
    thread_local TextInk last;
    // The isNull test covers the unfilled entry, whose null text compares equal to an empty one.
    if (last.text != text || last.font != font || last.text.isNull()) last = InkOf(font, text);
    for (const TextInk::Run& run : last.runs) {
        // Summed in 64 bits, as a position near the int limits would overflow. The clip alone
        // bounds what is written, so it must lie inside the picture.
        const long long y = static_cast<long long>(baseline) + run.y;
        const long long left = std::max<long long>(static_cast<long long>(x) + run.x, clip.left());
        const long long right = std::min<long long>(static_cast<long long>(x) + run.x + run.length,
                                                    static_cast<long long>(clip.right()) + 1);
        if (y < clip.top() || y > clip.bottom() || left >= right) continue;
        QRgb* const row = reinterpret_cast<QRgb*>(picture.scanLine(int(y)));
        std::fill(row + left, row + right, colour);
    }
}
