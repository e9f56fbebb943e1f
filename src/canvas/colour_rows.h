#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// Fast paths for showing the picture. Its codes become colours row by row through the
// code table, eight equal codes at a time where they repeat (most of a picture is long
// runs of white), where QImage's conversion looks each pixel up on its own. And where the
// window's painter paints on an image at the picture's own scale (the window's backing
// store), the colours go straight into it, instead of into a band that is then copied.
// tests/platform/colour_rows_test.cpp holds both to QImage's conversion and QPainter.

// The codes of the device rectangle as colours, written into `out` (resized to fit).
void ColourRows(const QImage& codes, const QRect& deviceRect, QImage& out);

// Writes the colours of the codes under the client area `area` straight into the image
// the painter paints on, within the painter's clipping; false, writing nothing, when the
// painter's device or transform do not allow it.
bool ShowDirectly(QPainter& painter, const QImage& codes, const QRect& area);
