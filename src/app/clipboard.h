#pragma once

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>

// Copying is two acts, since a program that is offered a picture takes it over any text
// (a spreadsheet pastes a drawing instead of numbers): the points as text alone, for a
// spreadsheet's cells, and the picture alone, for a document or slides.

// Puts the points' rows on the system's clipboard as text, nothing else beside them.
void PutPointsOnClipboard(const QString& rows);

// Puts the given area of the window's retained picture on the system's clipboard, alone.
// Returns what to say now: copied on a desktop, whose clipboard takes it at once (Qt encodes
// it, PNG where the system takes that, only when a program asks for it); nothing in a
// browser page, which says copied or failed itself once the browser has taken or refused
// the picture (it may ask the user first).
QString PutPictureOnClipboard(const QImage& retained, const QRect& area, const QString& copied,
                              const QString& failed);

// The keys that paste, copy the points and copy the picture. On a desktop, the system's and
// the common ones (Ctrl+V and Shift+Insert, Ctrl+C and Ctrl+Insert, Ctrl+Shift+C and Alt+C).
// In a browser page only Ctrl+V and Ctrl+C paste and copy: they alone become the browser's
// paste and copy events, which carry its clipboard; another key would paste what the page
// last held and announce a copy that never reached it. The picture goes through the
// browser's asynchronous clipboard, which any key may start, but not Ctrl+Shift+C: browsers
// keep it for their inspector.
QList<QKeySequence> PasteKeys();
QList<QKeySequence> CopyKeys();
QList<QKeySequence> CopyPictureKeys();
