/*
 * Draws a point set's plot on a canvas and stores it as a PNG. WriteCalcPng runs the whole path:
 * drawing first, then encoding into memory, then handing the finished bytes to the file. Drawing
 * and writing fail separately, so a RealError still yields a file.
 */
#include "stats/calc_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <stdexcept>
#include <string_view>

#include "core/errors.h"
#include "document/calc_picture.h"
#include "document/layout.h"
#include "document/plot_all_points.h"
#include "program/decimal_symbol.h"
#include "system/file_bytes.h"

void DrawReadAndCalc(Canvas& canvas, std::span<const Point> points,
                     std::string_view decimalSymbol) {
    PlotGeometry g;
    LayOutPlot(canvas, g);
    // Must precede DrawCalcPicture: when that raises RealError, only what is already on the canvas
    // gets written.
    PlotAllPoints(canvas, g, points);
    DrawCalcPicture(canvas, g, points, decimalSymbol);
}

QImage ClientPicture(const Canvas& canvas) {
    QImage picture = canvas.Image().convertToFormat(QImage::Format_RGB888);
    // Changes metadata only and resamples nothing; QImage's copy-on-write leaves the canvas's own
    // ratio alone.
    picture.setDevicePixelRatio(1.0);
    return picture;
}

void WritePng(const std::string& path, const Canvas& canvas) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Encoding into memory fails only when the picture cannot be held; no file is touched.
    if (!writer.write(ClientPicture(canvas))) {
        throw std::runtime_error(writer.errorString().toStdString());
    }
    // The explicit size matters, since PNG data contains zero bytes.
    ReplaceFileBytes(path, std::string_view(png.constData(), std::size_t(png.size())));
}

std::string WriteCalcPng(const std::string& path, int width, int height,
                         std::span<const Point> points) {
    Canvas canvas(width, height);
    try {
        DrawReadAndCalc(canvas, points, SystemDecimalSymbol());
    } catch (const RealError&) {
        // A set without a line: reported with the file; the square and markers remain.
    }
    try {
        WritePng(path, canvas);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}
