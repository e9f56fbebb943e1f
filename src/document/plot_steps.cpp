/*
 * Steps act only through the document's verbs; Trade copies the shown set before ShowSet replaces
 * it.
 */
#include "document/plot_steps.h"

#include <utility>

void PointStep::PutIn(bool in) {
    if (in) {
        document_.PutPoint(k_, At());
    } else {
        document_.TakePoint(k_);
    }
}

void ReplaceSetStep::Trade() {
    PointList shown = document_.PointsInOrder();
    document_.ShowSet(notShown_);
    notShown_ = std::move(shown);
}
