/*
 * Turns the outcome of each plot action into a short English sentence, working only from the
 * values passed in and keeping no state. Most texts are built from the same pieces: a phrase,
 * often with a position, goes through WithCount, which appends the number of points left. Undo and
 * redo reuse the step's own wording behind a prefix.
 */
#include "app/announcements.h"

namespace {

QString At(Point p) {
    return QStringLiteral("x %1, y %2").arg(p.X).arg(p.Y);
}

// What happened, then the count it left: "Point added at x 51, y 50. 4 points".
QString WithCount(const QString& what, std::int32_t count) {
    return what + QStringLiteral(". ") + PointCountText(count);
}

// The step as the history names it: "point added at x 51, y 50", "plot cleared".
QString StepText(PlotStep step, Point p) {
    // Starts in lower case because HistoryText puts it after "Undone: " or "Redone: ". The point
    // is read only for Add and Delete, so other steps may carry any value there.
    switch (step) {
        case PlotStep::Add:
            return QStringLiteral("point added at ") + At(p);
        case PlotStep::Delete:
            return QStringLiteral("point deleted at ") + At(p);
        case PlotStep::Clear:
            return QStringLiteral("plot cleared");
        case PlotStep::Read:
            return QStringLiteral("file read");
        case PlotStep::Paste:
            return QStringLiteral("points pasted");
    }
    return {};
}

}  // namespace

QString PointCountText(std::int32_t count) {
    // Only exactly 1 is singular; an empty set gives "0 points".
    return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(count);
}

QString CursorText(Point p, bool pointThere) {
    return At(p) + (pointThere ? QStringLiteral(", point here") : QString());
}

QString AddedText(Point p, std::int32_t count) {
    return WithCount(QStringLiteral("Point added at ") + At(p), count);
}

QString NotAddedText(Point p, std::int32_t count) {
    // The reason is inferred from the count alone, so call this only after an add was refused.
    // Fullness is tested first: at MaxPoints, even a press on an existing point reports a full
    // set.
    const QString why = count >= MaxPoints ? QStringLiteral("No point added, the set is full")
                                           : QStringLiteral("Point already at ") + At(p);
    return WithCount(why, count);
}

QString DeletedText(Point p, std::int32_t count) {
    return WithCount(QStringLiteral("Point deleted at ") + At(p), count);
}

QString NothingToDeleteText(Point p, std::int32_t count) {
    return WithCount(QStringLiteral("No point near ") + At(p), count);
}

QString HistoryText(const PlotChange& change) {
    switch (change.what) {
        case PlotChange::What::Undone:
            return WithCount(QStringLiteral("Undone: ") + StepText(change.step, change.at),
                             change.count);
        case PlotChange::What::Redone:
            return WithCount(QStringLiteral("Redone: ") + StepText(change.step, change.at),
                             change.count);
        case PlotChange::What::NothingToUndo:
            return QStringLiteral("Nothing to undo");
        case PlotChange::What::NothingToRedo:
            return QStringLiteral("Nothing to redo");
        // Any other kind of change yields an empty string, without a count.
        default:
            return {};
    }
}

QString PastedText(std::int32_t count) {
    return WithCount(QStringLiteral("Points pasted"), count);
}

QString CopiedText(std::int32_t count) {
    return QStringLiteral("Copied: picture and ") + PointCountText(count);
}
