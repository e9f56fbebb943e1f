#include "document/calc_picture.h"

#include <string>
#include <utility>

#include "core/clip_line.h"
#include "core/conversions.h"
#include "core/real_arith.h"
#include "core/regression.h"
#include "core/result_caption.h"
#include "document/layout.h"
#include "document/plot_all_points.h"

namespace {

// A line end in client pixels: x and y each rounded to whole data units on their own, y
// taken from the unrounded x. Ends beyond the 32-bit range, which only points from a file
// can produce, are clamped there; the canvas copes with the rest.
struct ScreenEnd {
    std::int32_t x, y;
};

ScreenEnd LineEnd(const PlotGeometry& g, const Regression& r, Real x) {
    const std::int32_t dataX = ClampToInt32(Round(x));
    const std::int32_t dataY = ClampToInt32(Round(r.Slope * x + r.Intercept));
    return {ToScreenX(g, dataX), ToScreenY(g, dataY)};
}

// Where a caption of that text is written under the square of g, in client pixels; sets
// the canvas's font to the caption's.
QRect CaptionBox(Canvas& canvas, const PlotGeometry& g, const std::string& text) {
    // A third of the margin around the square: about a fifteenth of the smaller half.
    const std::int32_t h = (SmallerHalf(g) - g.HalfSide) / 3;
    canvas.Font.Height = h;
    const int w = canvas.TextWidth(text);
    return QRect(g.CenterX - w / 2, g.FrameBottom + h / 2, w, h);
}

}  // namespace

CalcCaption DrawCalcPicture(Canvas& canvas, const PlotGeometry& g, std::span<const Point> points,
                            std::string_view decimalSymbol) {
    const Regression r = CalcRegression(points);
    const LineSpan span = ClipLineToSquare(r.Slope, r.Intercept);

    WhitenClientArea(canvas);
    DrawFrame(canvas, g);
    PlotAllPoints(canvas, g, points);

    canvas.Pen = {2, clRed};
    const ScreenEnd from = LineEnd(g, r, span.x0);
    const ScreenEnd to = LineEnd(g, r, span.x1);
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);

    std::string text = ResultCaption(r.Correlation, decimalSymbol);
    const QRect box = CaptionBox(canvas, g, text);
    canvas.Font.Color = clBlack;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(box.left(), box.top(), text);
    return {std::move(text), box};
}
