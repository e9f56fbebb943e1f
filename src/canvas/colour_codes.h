#pragma once

#include <QImage>
#include <QList>

#include "canvas/colors.h"

// The canvas keeps one byte per pixel, a code for its colour: a quarter of the memory of a
// colour picture, which counts for a maximised window on a large screen. A grey is its
// own level; the two chart colours take levels 1 and 2, so those two greys have no code.
// Every code reads back as exactly one colour, and no colour is stored as another.
inline constexpr QImage::Format kCodeImageFormat = QImage::Format_Grayscale8;
inline constexpr uchar kBlueCode = 1, kRedCode = 2;

// Whether the colour has a code.
bool HasCode(TColor c);
// The code of a colour; a colour without one is a programming error (std::logic_error).
uchar CodeOf(TColor c);
TColor ColourOfCode(uchar code);
// The grey whose level is the colour's code: painting it on the picture writes the code.
QColor CodeGrey(TColor c);
// The colour of each code, as a colour table for an indexed view of the picture.
const QList<QRgb>& CodeColourTable();
