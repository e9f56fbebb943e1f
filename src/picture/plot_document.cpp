/*
 * Carries out the acts on the plot and keeps their history. An edit is checked against Editable,
 * drawn while the set changes, kept as a step if the set did change, and reported through Drawn.
 * Steps call back into PutPoint, TakePoint and ShowSet, which draw but neither report nor touch
 * the history, so an undo or redo is reported once, by Travel. A value in readFrom_ marks an open
 * Read and makes Editable false.
 */
#include "picture/plot_document.h"

#include <utility>

#include "picture/calc_picture.h"
#include "picture/draw_point.h"
#include "picture/layout.h"
#include "picture/plot_all_points.h"

PlotDocument::PlotDocument() {
    history_.setUndoLimit(kHistorySteps);
}

void PlotDocument::FollowClientSize(int width, int height, qreal devicePixelRatio) {
    canvas_.SetDevicePixelRatio(devicePixelRatio);
    canvas_.SetClientSize(width, height);
}

PointList PlotDocument::LayOutEmpty() {
    PointList before = PointsInUse(points_);
    LayOutPlot(canvas_, geometry_);
    laidOut_ = true;
    points_.Empty();
    caption_.clear();
    return before;
}

PlotChange PlotDocument::Clear() {
    readFrom_.reset();
    PointList before = LayOutEmpty();
    if (!before.empty()) {
        KeepDone(new ReplaceSetStep(*this, PlotStep::Clear, std::move(before)));
    }
    return Drawn(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::BeginRead() {
    // The empty square is reported now, but no step is kept: Load builds it from readFrom_ once
    // the new set is known.
    readFrom_ = LayOutEmpty();
    return Drawn(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::LayOutAgain() {
    if (!Editable()) return {};
    // Steps hold points in data units, not pixels, so they stay valid on the new square.
    LayOutPlot(canvas_, geometry_);
    PlotAllPoints(canvas_, geometry_, PointsInUse(points_));
    caption_.clear();
    return Drawn(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::Load(std::span<const Point> points) {
    // BeginRead has emptied points_, so the set to go back to is the one in readFrom_.
    PointList before = readFrom_ ? std::move(*readFrom_) : PointsInUse(points_);
    readFrom_.reset();
    points_.Load(points);
    const PointList after = PointsInUse(points_);
    PlotAllPoints(canvas_, geometry_, after);
    if (after != before) {
        KeepDone(new ReplaceSetStep(*this, PlotStep::Read, std::move(before)));
    }
    return Drawn(PlotChange::What::Loaded);
}

PlotChange PlotDocument::Paste(std::span<const Point> points) {
    if (!Editable()) return {};
    PointList before = PointsInUse(points_);
    ShowSet(points);
    // Compared with what points_ holds after loading, not with the argument. Pasting the set
    // already shown keeps no step, yet still wipes a drawn line and caption.
    if (PointsInUse(points_) != before) {
        KeepDone(new ReplaceSetStep(*this, PlotStep::Paste, std::move(before)));
    }
    return Drawn(PlotChange::What::Pasted);
}

PlotChange PlotDocument::AddAt(Point p) {
    if (!Editable()) return {};
    return Added(AddGridPointAt(canvas_, geometry_, points_, p.X, p.Y));
}

PlotChange PlotDocument::DeleteNear(Point p) {
    if (!Editable()) return {};
    return Deleted(DeleteGridPointNear(canvas_, geometry_, points_, p.X, p.Y));
}

PlotChange PlotDocument::AddAtPress(int x, int y) {
    if (!Editable()) return {};
    return Added(AddPointAt(canvas_, geometry_, points_, x, y));
}

PlotChange PlotDocument::DeleteNearPress(int x, int y) {
    if (!Editable()) return {};
    return Deleted(DeletePointNear(canvas_, geometry_, points_, x, y));
}

PlotChange PlotDocument::Added(const GridEdit& edit) {
    if (edit.entry == 0) return Drawn(PlotChange::What::NotAdded, edit.at);
    KeepDone(new PointStep(*this, PlotStep::Add, edit.entry, edit.point));
    return Drawn(PlotChange::What::Added, edit.point);
}

PlotChange PlotDocument::Deleted(const GridEdit& edit) {
    if (edit.entry == 0) return Drawn(PlotChange::What::NothingNear, edit.at);
    KeepDone(new PointStep(*this, PlotStep::Delete, edit.entry, edit.point));
    return Drawn(PlotChange::What::Deleted, edit.point);
}

void PlotDocument::KeepDone(PlotHistoryStep* step) {
    // Without this, push would run the act a second time and an add would insert its point twice.
    // The stack owns the step once it is pushed.
    step->AlreadyDone();
    history_.push(step);
}

PlotChange PlotDocument::Calc(std::string_view decimalSymbol) {
    // If this raises, caption_ and captionBox_ keep their old values and no change is reported.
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
    // Fetched before moving, because undo and redo shift index(). With three steps done index() is
    // 3: Undo takes command 2 and leaves index() at 2, so Redo takes command 2 again.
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
            // A marker wholly outside the client area would stretch the copy towards it and show
            // nothing there.
            if (box.intersects(canvas_.ClientRect())) {
                drawn |= box;
            }
        }
    }
    // captionBox_ keeps its last value when the caption goes, so caption_ decides whether it
    // counts.
    if (!caption_.empty()) drawn |= captionBox_;
    return canvas_.DeviceArea(
        drawn.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(canvas_.ClientRect()));
}

void PlotDocument::PutPoint(std::int32_t k, Point p) {
    points_.Insert(k, p.X, p.Y);
    DrawMarkerAt(canvas_, geometry_, p, clBlue);
}

void PlotDocument::TakePoint(std::int32_t k) {
    // Erased first, while entry k still gives the position.
    DrawMarkerAt(canvas_, geometry_, {points_.PointX[k], points_.PointY[k]}, clWhite);
    points_.Delete(k);
}

void PlotDocument::ShowSet(std::span<const Point> points) {
    // Must come before DrawFrame, which sets only the pen's colour and the brush's style and
    // relies on the one-pixel pen left here.
    WhitenClientArea(canvas_);
    DrawFrame(canvas_, geometry_);
    points_.Load(points);
    PlotAllPoints(canvas_, geometry_, points);
    caption_.clear();
}

PlotChange PlotDocument::Drawn(PlotChange::What what, Point at, PlotStep step) {
    PlotChange change;
    // Taking the area also empties it, so a change covers only what was drawn since the last
    // report.
    change.area = canvas_.TakeDirtyRect();
    change.what = what;
    change.at = at;
    change.step = step;
    change.count = points_.PointCount;
    change.caption = caption_;
    emit Changed(change);
    return change;
}
