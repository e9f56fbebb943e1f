#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// A fast path for the caption: above 64 pixels QPainter draws each glyph from its outline,
// hinted anew every time (about 1.4 ms for a caption on a 4K screen). The pixels it inks
// for the last text drawn are remembered, in one entry, and set again while the text and
// the font stay the same (a second Calc of the same points, a repaint of the same
// caption). tests/canvas/remembered_text_test.cpp holds it to QPainter's pixels.

// Whether text can be set from remembered ink on this picture (one device pixel per
// client pixel, where ink has no fractional placement).
bool CanRememberText(const QImage& picture);

// Draws the text with its baseline's left end at (x, baseline) in the colour on a 32-bit
// picture, writing only inside `clip`: from the remembered ink when the text and the font
// are the last ones, otherwise inking it with QPainter first.
void DrawRememberedText(QImage& picture, const QFont& font, const QString& text, int x,
                        int baseline, const QRect& clip, QRgb colour);
