#pragma once

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>

// Puts a picture, the given area of the window's retained picture, and the text on the
// system's clipboard as one item, for another program to paste: on a desktop through Qt's
// clipboard, which encodes the picture (PNG where the system takes it) only when a program
// asks for it; in a browser page through the page's clipboard, as PNG and text where the
// browser takes a picture, else the text.
void PutOnClipboard(const QImage& retained, const QRect& area, const QString& text);

// The keys that paste and copy. On a desktop, the system's and the common ones (Ctrl+V and
// Shift+Insert, Ctrl+C and Ctrl+Insert). In a browser page only Ctrl+V and Ctrl+C: they
// alone become the browser's paste and copy events, which carry its clipboard; another key
// would paste what the page last held and announce a copy that never reached it.
QList<QKeySequence> PasteKeys();
QList<QKeySequence> CopyKeys();
