/*
 * Reversible edits to a document's points: adding and deleting mirror each other, and replacing
 * swaps whole sets.
 */
#include "picture/plot_steps.h"

#include <utility>

void AddPointStep::Do() {
    document_.PutPoint(k_, At());
}

void AddPointStep::undo() {
    document_.TakePoint(k_);
}

void DeletePointStep::Do() {
    document_.TakePoint(k_);
}

void DeletePointStep::undo() {
    document_.PutPoint(k_, At());
}

void ReplaceSetStep::Trade() {
    // Read before ShowSet changes the points, so the next Trade can bring them back.
    PointList shown = document_.PointsInOrder();
    document_.ShowSet(notShown_);
    notShown_ = std::move(shown);
}
