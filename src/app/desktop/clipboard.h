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

// Puts the given area of the window's retained picture on the system's clipboard, alone,
// and returns `copied`: the clipboard takes it at once (Qt encodes it, PNG where the system
// takes that, only when a program asks for it).
QString PutPictureOnClipboard(const QImage& retained, const QRect& area, const QString& copied,
                              const QString& failed);

// The keys that paste, copy the points and copy the picture: the system's and the common
// ones (Ctrl+V and Shift+Insert, Ctrl+C and Ctrl+Insert, Ctrl+Shift+C and Alt+C).
QList<QKeySequence> PasteKeys();
QList<QKeySequence> CopyKeys();
QList<QKeySequence> CopyPictureKeys();
