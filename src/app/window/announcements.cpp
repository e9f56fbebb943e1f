/*
 * Builds the translated sentences that TForm1 has the plot announce after an edit, a cursor move,
 * an undo or a copy, and the help text for the plot's keys. Nothing here keeps state: the caller
 * passes in the point and the count as the act left them. Sentences share their parts, a place
 * from At and a closing count from WithCount, so their wording stays alike. An empty result means
 * nothing to say, and TForm1::Dispatch then announces nothing.
 */
#include "app/window/announcements.h"

#include "program/translation.h"

namespace {

QString At(Point p) {
    return Trelmo::tr("x %1, y %2").arg(p.X).arg(p.Y);
}

// What happened, then the count it left: "Point added at x 51, y 50. 4 points".
QString WithCount(const QString& what, std::int32_t count) {
    // One arg call fills both places in a single pass, so a "%2" inside what would stay as it is.
    return Trelmo::tr("%1. %2").arg(what, PointCountText(count));
}

// The step as the history names it: "point added at x 51, y 50", "plot cleared".
QString StepText(PlotStep step, Point p) {
    // Only Add and Delete use p; the other steps concern the whole set.
    switch (step) {
        case PlotStep::Add:
            return Trelmo::tr("point added at %1").arg(At(p));
        case PlotStep::Delete:
            return Trelmo::tr("point deleted at %1").arg(At(p));
        case PlotStep::Clear:
            return Trelmo::tr("plot cleared");
        case PlotStep::Read:
            return Trelmo::tr("file read");
        case PlotStep::Paste:
            return Trelmo::tr("points pasted");
    }
    return {};
}

}  // namespace

QString PointCountText(std::int32_t count) {
    // Zero takes the plural: "0 points".
    return count == 1 ? Trelmo::tr("1 point") : Trelmo::tr("%1 points").arg(count);
}

QString CursorText(Point p, bool pointThere) {
    return pointThere ? Trelmo::tr("x %1, y %2, point here").arg(p.X).arg(p.Y) : At(p);
}

QString AddedText(Point p, std::int32_t count) {
    return WithCount(Trelmo::tr("Point added at %1").arg(At(p)), count);
}

QString NotAddedText(Point p, std::int32_t count) {
    // Fullness is tested first: at MaxPoints even a point already in the set is answered with "the
    // set is full".
    const QString why = count >= MaxPoints ? Trelmo::tr("No point added, the set is full")
                                           : Trelmo::tr("Point already at %1").arg(At(p));
    return WithCount(why, count);
}

QString DeletedText(Point p, std::int32_t count) {
    return WithCount(Trelmo::tr("Point deleted at %1").arg(At(p)), count);
}

QString NothingToDeleteText(Point p, std::int32_t count) {
    return WithCount(Trelmo::tr("No point near %1").arg(At(p)), count);
}

QString HistoryText(const PlotChange& change) {
    switch (change.what) {
        case PlotChange::What::Undone:
            return WithCount(Trelmo::tr("Undone: %1").arg(StepText(change.step, change.at)),
                             change.count);
        case PlotChange::What::Redone:
            return WithCount(Trelmo::tr("Redone: %1").arg(StepText(change.step, change.at)),
                             change.count);
        case PlotChange::What::NothingToUndo:
            return Trelmo::tr("Nothing to undo");
        case PlotChange::What::NothingToRedo:
            return Trelmo::tr("Nothing to redo");
        // Added, Deleted and the like have their own sentences, so they give an empty text here.
        default:
            return {};
    }
}

QString PastedText(std::int32_t count) {
    return WithCount(Trelmo::tr("Points pasted"), count);
}

QString PointsCopiedText(std::int32_t count) {
    return WithCount(Trelmo::tr("Points copied"), count);
}

QString NoPointsToCopyText() {
    return Trelmo::tr("No points to copy");
}

QString PictureCopiedText() {
    return Trelmo::tr("Picture copied");
}

QString PictureNotCopiedText() {
    return Trelmo::tr("The picture could not be copied: the browser refused it");
}

QString PlotKeysText(const ClipboardKeys& keys) {
    // The first binding stands for the action; an empty list leaves a gap in the sentence.
    const auto first = [](const QList<QKeySequence>& keys) {
        return keys.isEmpty() ? QString() : keys.first().toString(QKeySequence::NativeText);
    };
    // The arguments follow the numbers: undo, redo, copy, copy picture, paste.
    return Trelmo::tr(
               "Arrow keys move the cursor, Shift+arrows by ten; Space adds a point, "
               "Delete deletes one; %1 undoes, %2 redoes; %3 copies the points, %4 the "
               "picture; %5 pastes points; P plays the set as sound, Escape stops it.")
        .arg(first(QKeySequence::keyBindings(QKeySequence::Undo)),
             first(QKeySequence::keyBindings(QKeySequence::Redo)), first(keys.copy),
             first(keys.copyPicture), first(keys.paste));
}
