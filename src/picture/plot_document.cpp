#include "picture/plot_document.h"

#include <QUndoCommand>
#include <utility>

#include "core/conversions.h"
#include "picture/calc_picture.h"
#include "picture/draw_point.h"
#include "picture/layout.h"
#include "picture/plot_all_points.h"

// One step of the history. The act itself did it the first time, so the first redo(),
// which QUndoStack runs on the push, has nothing left to do; later ones repeat the act.
class PlotDocumentStep : public QUndoCommand {
  public:
    PlotDocumentStep(PlotStep kind, Point at) : kind_(kind), at_(at) {}
    PlotStep Kind() const { return kind_; }
    Point At() const { return at_; }

    void redo() final {
        if (!std::exchange(firstRedo_, false)) Repeat();
    }

  protected:
    virtual void Repeat() = 0;

  private:
    PlotStep kind_;
    Point at_;
    bool firstRedo_ = true;
};

// A point added as the last entry.
class PlotDocument::AddStep : public PlotDocumentStep {
  public:
    AddStep(PlotDocument& d, Point p) : PlotDocumentStep(PlotStep::Add, p), d_(d) {}
    void undo() override {
        DrawPoint(d_.canvas_, ToScreenX(d_.geometry_, At().X), ToScreenY(d_.geometry_, At().Y),
                  clWhite);
        Delete(d_.points_, d_.points_.PointCount);
    }

  protected:
    void Repeat() override { AddGridPointAt(d_.canvas_, d_.geometry_, d_.points_, At().X, At().Y); }

  private:
    PlotDocument& d_;
};

// Entry k deleted by a delete near the grid point `near`.
class PlotDocument::DeleteStep : public PlotDocumentStep {
  public:
    DeleteStep(PlotDocument& d, Point near, std::int32_t k, Point deleted)
        : PlotDocumentStep(PlotStep::Delete, deleted), d_(d), near_(near), k_(k) {}
    void undo() override {
        Insert(d_.points_, k_, At().X, At().Y);
        DrawPoint(d_.canvas_, ToScreenX(d_.geometry_, At().X), ToScreenY(d_.geometry_, At().Y),
                  clBlue);
    }

  protected:
    // The set is as it was before the delete, so the same entry is the one near.
    void Repeat() override {
        DeleteGridPointNear(d_.canvas_, d_.geometry_, d_.points_, near_.X, near_.Y);
    }

  private:
    PlotDocument& d_;
    Point near_;
    std::int32_t k_;
};

// Clear or Read: one whole set in place of another.
class PlotDocument::SetStep : public PlotDocumentStep {
  public:
    SetStep(PlotDocument& d, PlotStep kind, PointList before, PointList after)
        : PlotDocumentStep(kind, {}), d_(d), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { d_.ShowSet(before_); }

  protected:
    void Repeat() override { d_.ShowSet(after_); }

  private:
    PlotDocument& d_;
    PointList before_;
    PointList after_;
};

PlotDocument::PlotDocument() = default;
// The steps refer to the document: they go first.
PlotDocument::~PlotDocument() {
    history_.clear();
}

void PlotDocument::FollowClientSize(int width, int height, qreal devicePixelRatio) {
    canvas_.SetDevicePixelRatio(devicePixelRatio);
    canvas_.SetClientSize(width, height);
}

PointList PlotDocument::LayOutEmpty() {
    PointList before = PointsInUse(points_);
    LayOutPlot(canvas_, geometry_);
    laidOut_ = true;
    Empty(points_);
    caption_.clear();
    return before;
}

PlotChange PlotDocument::Clear(int clientWidth, int clientHeight, qreal devicePixelRatio) {
    FollowClientSize(clientWidth, clientHeight, devicePixelRatio);
    readFrom_.reset();
    PointList before = LayOutEmpty();
    if (!before.empty()) {
        history_.push(new SetStep(*this, PlotStep::Clear, std::move(before), {}));
    }
    return Changed(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::BeginRead(int clientWidth, int clientHeight, qreal devicePixelRatio) {
    FollowClientSize(clientWidth, clientHeight, devicePixelRatio);
    readFrom_ = LayOutEmpty();
    return Changed(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::LayOutAgain(int clientWidth, int clientHeight, qreal devicePixelRatio) {
    if (!laidOut_ || readFrom_) return {};
    FollowClientSize(clientWidth, clientHeight, devicePixelRatio);
    LayOutPlot(canvas_, geometry_);
    PlotAllPoints(canvas_, geometry_, PointsInUse(points_));
    caption_.clear();
    return Changed(PlotChange::What::LaidOut);
}

PlotChange PlotDocument::Load(std::span<const Point> points) {
    PointList before = readFrom_ ? std::move(*readFrom_) : PointsInUse(points_);
    readFrom_.reset();
    ::Load(points_, points);
    PointList after = PointsInUse(points_);
    PlotAllPoints(canvas_, geometry_, after);
    if (after != before) {
        history_.push(new SetStep(*this, PlotStep::Read, std::move(before), std::move(after)));
    }
    return Changed(PlotChange::What::Loaded);
}

PlotChange PlotDocument::AddAt(Point p) {
    if (!laidOut_) return {};
    return Added(AddGridPointAt(canvas_, geometry_, points_, p.X, p.Y));
}

PlotChange PlotDocument::DeleteNear(Point p) {
    if (!laidOut_) return {};
    return Deleted(DeleteGridPointNear(canvas_, geometry_, points_, p.X, p.Y));
}

PlotChange PlotDocument::AddAtPress(int x, int y) {
    if (!laidOut_) return {};
    return Added(AddPointAt(canvas_, geometry_, points_, x, y));
}

PlotChange PlotDocument::DeleteNearPress(int x, int y) {
    if (!laidOut_) return {};
    return Deleted(DeletePointNear(canvas_, geometry_, points_, x, y));
}

PlotChange PlotDocument::Added(const GridEdit& edit) {
    if (edit.entry == 0) return Changed(PlotChange::What::NotAdded, edit.at);
    history_.push(new AddStep(*this, edit.point));
    return Changed(PlotChange::What::Added, edit.point);
}

PlotChange PlotDocument::Deleted(const GridEdit& edit) {
    if (edit.entry == 0) return Changed(PlotChange::What::NothingNear, edit.at);
    history_.push(new DeleteStep(*this, edit.at, edit.entry, edit.point));
    return Changed(PlotChange::What::Deleted, edit.point);
}

PlotChange PlotDocument::Calc(std::string_view decimalSymbol) {
    caption_ = DrawCalcPicture(canvas_, geometry_, PointsInUse(points_), decimalSymbol);
    PlotChange change = Changed(PlotChange::What::Calculated);
    change.caption = caption_;
    return change;
}

PlotChange PlotDocument::Undo() {
    if (!laidOut_ || readFrom_) return {};
    if (!history_.canUndo()) return Changed(PlotChange::What::NothingToUndo);
    const auto* step = static_cast<const PlotDocumentStep*>(history_.command(history_.index() - 1));
    history_.undo();
    PlotChange change = Changed(PlotChange::What::Undone, step->At());
    change.step = step->Kind();
    return change;
}

PlotChange PlotDocument::Redo() {
    if (!laidOut_ || readFrom_) return {};
    if (!history_.canRedo()) return Changed(PlotChange::What::NothingToRedo);
    const auto* step = static_cast<const PlotDocumentStep*>(history_.command(history_.index()));
    history_.redo();
    PlotChange change = Changed(PlotChange::What::Redone, step->At());
    change.step = step->Kind();
    return change;
}

void PlotDocument::ShowSet(std::span<const Point> points) {
    WhitenClientArea(canvas_);
    DrawFrame(canvas_, geometry_);
    ::Load(points_, points);
    PlotAllPoints(canvas_, geometry_, points);
    caption_.clear();
}

PlotChange PlotDocument::Changed(PlotChange::What what, Point at) {
    PlotChange change;
    change.area = canvas_.TakeDirtyRect();
    change.what = what;
    change.at = at;
    change.count = points_.PointCount;
    return change;
}
