#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <span>

#include "core/point.h"
#include "document/plot_change.h"

// The steps of the plot's history. A step's redo() is its act, the first time (when the
// history takes the step) and every time after; undo() runs it backwards. The editing
// rules have decided what the act is (which entry, which point, which set) before the step
// is made, so undoing is no second set of editing rules.

// The verbs the steps are made of, which the document keeps for its steps alone.
class PlotStepVerbs {
  public:
    // Puts p in as entry k and draws its marker; takes entry k out and erases its marker;
    // whitens the client area and shows points as the set on the last layout's square.
    virtual void PutPoint(std::int32_t k, Point p) = 0;
    virtual void TakePoint(std::int32_t k) = 0;
    virtual void ShowSet(std::span<const Point> points) = 0;
    virtual PointList PointsInOrder() const = 0;

  protected:
    ~PlotStepVerbs() = default;
};

// What every step says about itself: which act it is and the point it was at.
class PlotHistoryStep : public QUndoCommand {
  public:
    PlotHistoryStep(PlotStepVerbs& document, PlotStep kind, Point at)
        : document_(document), kind_(kind), at_(at) {}
    PlotStep Kind() const { return kind_; }
    Point At() const { return at_; }
    // The largest step any act keeps: a whole set of points and the step around it. The
    // history's bound in steps is worked out from it.
    static constexpr std::size_t kLargestBytes = MaxPoints * sizeof(Point) + 1024;

  protected:
    PlotStepVerbs& document_;

  private:
    PlotStep kind_;
    Point at_;
};

// Entry k, which is p, added (Add) or deleted (Delete): each act is the other's reverse.
class PointStep : public PlotHistoryStep {
  public:
    PointStep(PlotStepVerbs& document, PlotStep kind, std::int32_t k, Point p)
        : PlotHistoryStep(document, kind, p), k_(k) {}
    void redo() override { PutIn(Kind() == PlotStep::Add); }
    void undo() override { PutIn(Kind() != PlotStep::Add); }

  private:
    // Puts the point in as entry k, or takes it out.
    void PutIn(bool in);
    std::int32_t k_;
};

// Clear, Read or a paste: one whole set shown in place of another. The step keeps only the
// set that is not shown, at first the one to show; redo and undo both trade it for the one
// that is.
class ReplaceSetStep : public PlotHistoryStep {
  public:
    ReplaceSetStep(PlotStepVerbs& document, PlotStep kind, PointList toShow)
        : PlotHistoryStep(document, kind, {}), notShown_(std::move(toShow)) {}
    void redo() override { Trade(); }
    void undo() override { Trade(); }

  private:
    void Trade();
    PointList notShown_;
};
