#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Puts a picture, the given area of the window's retained picture, and the text on the
// system's clipboard as one item, for another program to paste: on a desktop through Qt's
// clipboard, which encodes the picture (PNG where the system takes it) only when a program
// asks for it; in a browser page through the page's clipboard, as PNG and text where the
// browser takes a picture, else the text.
void PutOnClipboard(const QImage& retained, const QRect& area, const QString& text);
