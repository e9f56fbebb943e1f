#pragma once

#include <QUndoStack>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point.h"
#include "core/point_set.h"
#include "picture/mouse_editing.h"
#include "picture/plot_change.h"

// The plot as a document: the point set, the square's geometry, the retained picture of
// the client area and the caption shown on it. Nothing else changes them. Its verbs are
// the user's acts; each draws what the act draws and returns what changed, so that a view
// repaints that area and says what happened.
//
// The history: adding a point, deleting one, Clear and Read are steps that Undo reverses
// and Redo repeats, each drawn as the act that reverses it would draw it (see Undo). A
// step that leaves the set as it was is not kept; a new step drops what could have been
// redone. The first layout (GO) empties an empty set and so is no step.
class PlotDocument {
  public:
    PlotDocument();
    ~PlotDocument();
    PlotDocument(const PlotDocument&) = delete;
    PlotDocument& operator=(const PlotDocument&) = delete;

    // The picture follows the client area's size and the screen's scale. No act.
    void FollowClientSize(int width, int height, qreal devicePixelRatio);

    // GO and Clear on a client area of the given size: whitens it, lays the square out on
    // it, draws it empty and empties the set; the caption goes.
    PlotChange Clear(int clientWidth, int clientHeight, qreal devicePixelRatio);
    // The first half of Read: the same as Clear, with the step left open until Load.
    PlotChange BeginRead(int clientWidth, int clientHeight, qreal devicePixelRatio);
    // A new client size after the first layout, where the client area is the whole screen
    // (a browser page that is resized or turned): lays the square out on it and draws the
    // set as Read draws it, without a line. The set and the history stay as they are.
    PlotChange LayOutAgain(int clientWidth, int clientHeight, qreal devicePixelRatio);
    // The second half of Read: the set becomes the points (none for a Read that failed or
    // was cancelled), each drawn as a blue marker. Closes the Read's step.
    PlotChange Load(std::span<const Point> points);

    // Adds the grid point p if it lies on the square, is not in the set yet and the set
    // has room, drawing its marker. The change's point is p.
    PlotChange AddAt(Point p);
    // Deletes the point entered last among those within one unit of p on both axes,
    // erasing its marker in white. The change's point is the one deleted, else p.
    PlotChange DeleteNear(Point p);
    // The same for a left or right press at client (x, y), on the grid point under it
    // (truncated toward zero), which is the change's point unless one was deleted. A
    // square without width (a client area too small for one) raises its RealError.
    PlotChange AddAtPress(int x, int y);
    PlotChange DeleteNearPress(int x, int y);

    // The Calc picture on the last layout, its numbers written with decimalSymbol. A set
    // without a line raises RealError(InvalidOperation) and draws nothing.
    PlotChange Calc(std::string_view decimalSymbol);

    // Reverses the last step: an add erases its marker as a right press does, a delete
    // draws its marker again with the point back in its place in the entry order, Clear
    // and Read whiten the client area and draw the last layout's square and the set before
    // them. Redo repeats the step undone last, drawn as Undo draws the reverse. Neither
    // does anything before the first layout or while a Read is open.
    PlotChange Undo();
    PlotChange Redo();

    bool LaidOut() const { return laidOut_; }
    const PointSet& Points() const { return points_; }
    std::int32_t PointCount() const { return points_.PointCount; }
    PointList PointsInOrder() const { return PointsInUse(points_); }
    bool HasPointAt(Point p) const { return HasPoint(points_, p.X, p.Y); }
    const PlotGeometry& Geometry() const { return geometry_; }
    const Canvas& Picture() const { return canvas_; }
    // The caption of the Calc result on the picture; empty when none is drawn.
    const std::string& Caption() const { return caption_; }

  private:
    class AddStep;
    class DeleteStep;
    class SetStep;

    // Lays out, draws the empty square and empties the set; the set before.
    PointList LayOutEmpty();
    // Whitens the client area, draws the last layout's square and shows points as the set.
    void ShowSet(std::span<const Point> points);
    // Keeps an add or a delete as a step, and says what it did.
    PlotChange Added(const GridEdit& edit);
    PlotChange Deleted(const GridEdit& edit);
    // What the act drew, with what happened and the count now.
    PlotChange Changed(PlotChange::What what, Point at = {});

    PointSet points_;
    PlotGeometry geometry_;
    Canvas canvas_;
    std::string caption_;
    // Until the first GO there is no square to put points on.
    bool laidOut_ = false;
    // The set before the Read that is running, from its start to its end.
    std::optional<PointList> readFrom_;
    QUndoStack history_;
};
