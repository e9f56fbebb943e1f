#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <string>

#include "canvas/colors.h"

// The form's drawing surface: a retained picture of the client area that the window
// copies to the screen. It keeps the classic device-context semantics: pen, brush and
// font keep their settings between uses, rectangles exclude their right and bottom
// bounds, LineTo excludes its end pixel, nothing is antialiased. Every drawing is clipped
// to the current client area, and the area it touched is remembered so that the window
// repaints only that. The painting itself is QPainter's, on a 32-bit image in the format
// the screen takes without conversion, so that any colour can be drawn and showing it is a
// copy.
class Canvas {
  public:
    struct TPen {
        int Width = 1;
        TColor Color = clBlack;
    };
    struct TBrush {
        TBrushStyle Style = bsSolid;
        TColor Color = clWhite;
    };
    // Height < 0: characters of -Height pixels; > 0: a character cell (line) of Height
    // pixels, internal leading included; 0: the default size, 16 pixels. The face is the
    // gothic one (canvas/gothic_families.h).
    struct TFont {
        int Height = -16;
        TColor Color = clBlack;
    };

    TPen Pen;
    TBrush Brush;
    TFont Font;

    explicit Canvas(int clientWidth = 0, int clientHeight = 0, qreal devicePixelRatio = 1.0);

    // Follows the window's client size. The picture keeps its top-left origin and never
    // loses drawn pixels: what lies beyond a smaller client area shows again when it grows
    // back; only area that was never drawn shows the form colour.
    void SetClientSize(int width, int height);
    // Follows the screen's scale, so that the picture stays sharp on dense screens.
    void SetDevicePixelRatio(qreal ratio);

    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;

    // The client area as a colour image, in device pixels; its device pixel ratio maps it
    // onto client coordinates.
    QImage Image() const;
    // The retained picture itself, shared until either side changes it (no copy is made
    // here), in device pixels; DeviceArea maps a client area onto it.
    QImage Retained() const { return image_; }
    QRect DeviceArea(const QRect& area) const;
    QRect ClientRect() const { return QRect(0, 0, clientWidth_, clientHeight_); }
    // Draws the picture's part in the given client area onto a painter (the window's).
    void CopyTo(QPainter& painter, const QRect& area) const;
    // The colour at a client position, or clBtnFace outside the client area.
    TColor Pixel(int x, int y) const;
    // The part of the client area changed since the last call, and forget it.
    QRect TakeDirtyRect();

  private:
    // A pen is never thinner than one pixel.
    int PenWidth() const { return std::max(Pen.Width, 1); }
    QFont CurrentFont() const;
    // The box x1..x2-1, y1..y2-1 cut to the client area; computed without overflow.
    QRect ClippedBox(long long x1, long long y1, long long x2, long long y2) const;
    void EnsureImageCovers(int width, int height);
    void MarkDirty(const QRect& r) { dirty_ |= r; }

    QImage image_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int penX_ = 0;
    int penY_ = 0;
    QRect dirty_;
    // The font last resolved from Font.Height.
    mutable QFont resolvedFont_;
    mutable int resolvedHeight_ = 0;
    mutable bool fontResolved_ = false;
};

QColor ToQColor(TColor c);
TColor FromQColor(QColor c);
