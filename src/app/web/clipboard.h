#pragma once

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>

// Copying is two acts, since a program that is offered a picture takes it over any text
// (a spreadsheet pastes a drawing instead of numbers): the points as text alone, for a
// spreadsheet's cells, and the picture alone, for a document or slides.

// Puts the points' rows on the browser's clipboard as text, nothing else beside them.
void PutPointsOnClipboard(const QString& rows);

// Hands the given area of the window's retained picture to the browser's clipboard, alone.
// Returns nothing: the page says copied or failed itself once the browser has taken or
// refused the picture (it may ask the user first).
QString PutPictureOnClipboard(const QImage& retained, const QRect& area, const QString& copied,
                              const QString& failed);

// Only Ctrl+V and Ctrl+C paste and copy: they alone become the browser's paste and copy
// events, which carry its clipboard; another key would paste what the page last held and
// announce a copy that never reached it. The picture goes through the browser's
// asynchronous clipboard, which any key may start, but not Ctrl+Shift+C: browsers keep it
// for their inspector.
QList<QKeySequence> PasteKeys();
QList<QKeySequence> CopyKeys();
QList<QKeySequence> CopyPictureKeys();
