#pragma once

#include <QString>
#include <cstdint>

#include "app/window/host.h"
#include "core/point.h"
#include "document/plot_change.h"

// What assistive technology hears about the plot, in the words of its other accessible
// texts ("Scatter plot", "3 points").

// "1 point", "3 points".
QString PointCountText(std::int32_t count);
// Where the grid cursor stands: "x 51, y 50", with ", point here" when a point is there.
QString CursorText(Point p, bool pointThere);
// "Point added at x 51, y 50. 4 points".
QString AddedText(Point p, std::int32_t count);
// Why a point was not added at p: one is there already, or the set is full.
QString NotAddedText(Point p, std::int32_t count);
// "Point deleted at x 50, y 50. 3 points".
QString DeletedText(Point p, std::int32_t count);
// "No point near x 50, y 50. 3 points".
QString NothingToDeleteText(Point p, std::int32_t count);
// What undoing or redoing a step did: "Undone: point added at x 51, y 50. 2 points",
// "Redone: plot cleared. 0 points"; "Nothing to undo" and "Nothing to redo" when so.
QString HistoryText(const PlotChange& change);
// A paste that took its points: "Points pasted. 12 points".
QString PastedText(std::int32_t count);
// A copy of the points: "Points copied. 12 points"; of an empty set, which copies nothing:
// "No points to copy".
QString PointsCopiedText(std::int32_t count);
QString NoPointsToCopyText();
// A copy of the picture: "Picture copied", or why not.
QString PictureCopiedText();
QString PictureNotCopiedText();
// The plot's keys, for a user looking for them (named as this system's keys are).
QString PlotKeysText(const ClipboardKeys& keys);
