/*
 * Runs the user's acts on the plot and keeps set, picture, caption and undo history in agreement.
 * An edit is first decided by the editing rules and then pushed as a step; the push runs the
 * step's redo at once, which comes back through PutPoint, TakePoint or ShowSet to change the set
 * and draw. Drawn then gathers what changed and emits it. An open Read blocks edits, undo and
 * paste until Load closes it.
 */
#include "document/plot_document.h"

#include <algorithm>
#include <utility>

#include "document/calc_picture.h"
#include "document/draw_point.h"
#include "document/layout.h"
#include "document/plot_all_points.h"

PlotDocument::PlotDocument() {
    // QUndoStack takes a limit only while it is empty, so this comes before any push.
    history_.setUndoLimit(kHistorySteps);
}

void PlotDocument::FollowClientSize(int width, int height, qreal devicePixelRatio) {
    // Compared before the setters below, which would make the values equal. On a new size or scale
    // the next ShowSet must whiten and draw the outline again.
    if (width != canvas_.ClientWidth() || height != canvas_.ClientHeight() ||
        devicePixelRatio != canvas_.Retained().devicePixelRatio()) {
        emptySquareShown_ = false;
    }
    canvas_.SetDevicePixelRatio(devicePixelRatio);
    canvas_.SetClientSize(width, height);
}

void PlotDocument::LayOutSquare() {
    LayOutSquareOn(canvas_, geometry_);
    laidOut_ = true;
}

PlotChange PlotDocument::Clear() {
    readFrom_.reset();
    LayOutSquare();
    ShowAsStep(PlotStep::Clear, {});
    return Drawn(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::BeginRead() {
    // Saved before ShowSet empties the set; while it is held, Editable is false.
    readFrom_ = PointsInUse(points_);
    LayOutSquare();
    // The set is the Read's until Load: empty, and no step yet.
    ShowSet({});
    return Drawn(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::LayOutAgain() {
    if (!Editable()) return {};
    emptySquareShown_ = false;
    LayOutPlot(canvas_, geometry_);
    PlotAllPoints(canvas_, geometry_, PointsInUse(points_));
    caption_.clear();
    return Drawn(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::Load(std::span<const Point> points) {
    // The Read's step trades the set before the Read for the one read, which the emptied
    // square shows in its place.
    if (readFrom_) points_.Load(*std::exchange(readFrom_, std::nullopt));
    // After a BeginRead the set is the old one again while the canvas still shows the empty
    // square. With three points before and five read, the step is made with the five and its first
    // redo leaves it holding the three for Undo.
    ShowAsStep(PlotStep::Read, points);
    return Drawn(PlotChange::What::Loaded);
}

PlotChange PlotDocument::Paste(std::span<const Point> points) {
    if (!Editable()) return {};
    ShowAsStep(PlotStep::Paste, points);
    return Drawn(PlotChange::What::Pasted);
}

void PlotDocument::ShowAsStep(PlotStep kind, std::span<const Point> points) {
    // The set never holds more than MaxPoints: what it would hold decides.
    const auto kept = points.first(std::min(points.size(), std::size_t(MaxPoints)));
    const PointList before = PointsInUse(points_);
    // Order counts: A, B against B, A is a change. An equal set is still redrawn, which removes a
    // Calc line and caption, but pushes nothing, so steps that could be redone survive.
    if (std::equal(kept.begin(), kept.end(), before.begin(), before.end())) {
        ShowSet(kept);
        return;
    }
    PlotStepVerbs& verbs = *this;
    history_.push(new ReplaceSetStep(verbs, kind, PointList(kept.begin(), kept.end())));
}

PlotChange PlotDocument::AddAt(Point p) {
    if (!Editable()) return {};
    return Added(WhatAddDoes(points_, p.X, p.Y));
}

PlotChange PlotDocument::DeleteNear(Point p) {
    if (!Editable()) return {};
    return Deleted(WhatDeleteDoes(points_, p.X, p.Y));
}

PlotChange PlotDocument::AddAtPress(int x, int y) {
    // Tested here as well as in AddAt, because the conversion needs a laid-out square.
    if (!Editable()) return {};
    return AddAt(GridPointAt(geometry_, x, y));
}

PlotChange PlotDocument::DeleteNearPress(int x, int y) {
    if (!Editable()) return {};
    return DeleteNear(GridPointAt(geometry_, x, y));
}

PlotChange PlotDocument::Added(const GridEdit& edit) {
    if (edit.entry == 0) return Drawn(PlotChange::What::NotAdded, edit.at);
    PlotStepVerbs& verbs = *this;
    history_.push(new PointStep(verbs, PlotStep::Add, edit.entry, edit.point));
    return Drawn(PlotChange::What::Added, edit.point);
}

PlotChange PlotDocument::Deleted(const GridEdit& edit) {
    if (edit.entry == 0) return Drawn(PlotChange::What::NothingNear, edit.at);
    PlotStepVerbs& verbs = *this;
    history_.push(new PointStep(verbs, PlotStep::Delete, edit.entry, edit.point));
    return Drawn(PlotChange::What::Deleted, edit.point);
}

PlotChange PlotDocument::Calc(std::string_view decimalSymbol) {
    emptySquareShown_ = false;
    // When this raises, the caption and its box stay as they were; the flag cleared above then
    // costs only a full redraw later.
    CalcCaption drawn = DrawCalcPicture(canvas_, geometry_, PointsInUse(points_), decimalSymbol);
    caption_ = std::move(drawn.text);
    captionBox_ = drawn.box;
    return Drawn(PlotChange::What::Calculated);
}

PlotChange PlotDocument::Undo() {
    return Travel(true);
}

PlotChange PlotDocument::Redo() {
    return Travel(false);
}

PlotChange PlotDocument::Travel(bool back) {
    if (!Editable()) return {};
    if (!(back ? history_.canUndo() : history_.canRedo())) {
        return Drawn(back ? PlotChange::What::NothingToUndo : PlotChange::What::NothingToRedo);
    }
    // index() counts the steps now done: at 3, undo runs command 2 and redo runs command 3. The
    // step is fetched first because the move changes index(). The cast holds since only
    // PlotHistoryStep objects are pushed.
    const auto* step = static_cast<const PlotHistoryStep*>(
        history_.command(back ? history_.index() - 1 : history_.index()));
    back ? history_.undo() : history_.redo();
    return Drawn(back ? PlotChange::What::Undone : PlotChange::What::Redone, step->At(),
                 step->Kind());
}

QRect PlotDocument::CopiedArea() {
    if (!laidOut_) return {};
    // White around what is drawn, in client pixels.
    constexpr int kMargin = 8;
    const PlotGeometry& g = geometry_;
    // The outline, and the markers on its edges, which reach two pixels beyond it.
    QRect drawn = QRect(QPoint(g.FrameLeft, g.FrameTop), QPoint(g.FrameRight, g.FrameBottom))
                      .adjusted(-2, -2, 2, 2);
    // Points from a file can lie off the square.
    for (const Point& p : PointsInUse(points_)) {
        if (p.X < 0 || p.X > kSquareSide || p.Y < 0 || p.Y > kSquareSide) {
            const QRect box = MarkerBox(g, p);
            // A marker wholly outside the client area is skipped, or uniting its box would stretch
            // the copy towards it with blank space.
            if (box.intersects(canvas_.ClientRect())) {
                drawn |= box;
            }
        }
    }
    if (!caption_.empty()) drawn |= captionBox_;
    return canvas_.DeviceArea(
        drawn.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(canvas_.ClientRect()));
}

void PlotDocument::PutPoint(std::int32_t k, Point p) {
    emptySquareShown_ = false;
    points_.Insert(k, p.X, p.Y);
    DrawMarkerAt(canvas_, geometry_, p, clBlue);
}

void PlotDocument::TakePoint(std::int32_t k) {
    emptySquareShown_ = false;
    // Drawn before the delete, while entry k still gives the position to erase.
    DrawMarkerAt(canvas_, geometry_, {points_.PointX[k], points_.PointY[k]}, clWhite);
    points_.Delete(k);
}

void PlotDocument::ShowSet(std::span<const Point> points) {
    // A Read's set goes onto the square its start emptied, with nothing drawn in between.
    if (!emptySquareShown_) {
        WhitenClientArea(canvas_);
        DrawFrame(canvas_, geometry_);
    }
    points_.Load(points);
    PlotAllPoints(canvas_, geometry_, points);
    caption_.clear();
    // True only for a bare square, so the next ShowSet can skip the whitening; a marker or a Calc
    // picture clears it.
    emptySquareShown_ = points.empty();
}

// Comes last in an act, so that area, count and caption are those the act left. Directly connected
// listeners run inside the emit, before the caller gets the change.
PlotChange PlotDocument::Drawn(PlotChange::What what, Point at, PlotStep step) {
    PlotChange change;
    change.area = canvas_.TakeDirtyRect();
    change.what = what;
    change.at = at;
    change.step = step;
    change.count = points_.PointCount;
    change.caption = caption_;
    emit Changed(change);
    return change;
}
