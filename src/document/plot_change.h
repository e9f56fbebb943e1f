#pragma once

#include <QRect>
#include <cstdint>
#include <string>

#include "core/point.h"

// The steps the plot's history keeps: each empties or changes the point set.
enum class PlotStep { Add, Delete, Clear, Read, Paste };

// What one act on the plot did, for the view: the area to repaint and what to tell a
// listener. An act that changed nothing has an empty area and says Nothing.
struct PlotChange {
    enum class What {
        Nothing,
        Added,
        NotAdded,  // off the square, a point there already, or the set full
        Deleted,
        NothingNear,  // a delete with no point within one unit
        LaidOut,      // GO, Clear, the start of a Read: an empty square
        Loaded,       // the end of a Read, whatever it read
        Pasted,       // a set put in place of the one shown
        Calculated,
        Undone,
        Redone,
        NothingToUndo,
        NothingToRedo,
    };

    // The client area whose picture changed.
    QRect area;
    What what = What::Nothing;
    // Where a point was added or deleted, or tried to be.
    Point at;
    // The step that was undone or redone.
    PlotStep step = PlotStep::Add;
    // The number of points afterwards.
    std::int32_t count = 0;
    // The caption on the picture afterwards (Calc's), if any.
    std::string caption;
};
