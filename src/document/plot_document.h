#pragma once

#include <QObject>
#include <QUndoStack>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point.h"
#include "core/point_set.h"
#include "document/mouse_editing.h"
#include "document/plot_change.h"
#include "document/plot_steps.h"

// The plot as a document: the point set, the square's geometry, the retained picture of
// the client area and the caption shown on it. Nothing else changes them. Its verbs are
// the user's acts; each draws what the act draws, tells its view what changed (Changed)
// and returns that change, so that the caller can say what happened.
//
// The history: adding a point, deleting one, Clear, Read and a paste are steps
// (plot_steps.h) that Undo reverses and Redo repeats, each drawn as the act that reverses it
// would draw it (see Undo). A step's act is done by the step itself, the first time too. A step
// that leaves the set as it was is not kept; a new step drops what could have been redone; the
// oldest steps go once the history would hold more than a few tens of MiB. The first layout (GO)
// empties an empty set and so is no step.
//
// While a Read is open (from BeginRead to Load) the set is the Read's: no edit, undo or
// new layout takes place, and each of those verbs returns a change that says Nothing.
class PlotDocument : public QObject, private PlotStepVerbs {
    Q_OBJECT

  public:
    PlotDocument();

    // The history holds at most this much, the oldest steps dropped first: a lesson of
    // Reads of full sets keeps its last few thousand steps, never an ever-growing list.
    static constexpr std::size_t kHistoryBytes = std::size_t{32} << 20;
    static constexpr int kHistorySteps = int(kHistoryBytes / PlotHistoryStep::kLargestBytes);

    // The picture follows the client area's size and the screen's scale: its view's, the
    // one caller. No act.
    void FollowClientSize(int width, int height, qreal devicePixelRatio);

    // GO and Clear on the client area: whitens it, lays the square out on it, draws it
    // empty and empties the set; the caption goes.
    PlotChange Clear();
    // The first half of Read: the same as Clear, with the step left open until Load.
    PlotChange BeginRead();
    // A new client size after the first layout, where the client area is the whole screen
    // (a browser page that is resized or turned): lays the square out on it and draws the
    // set as Read draws it, without a line. The set and the history stay as they are.
    PlotChange LayOutAgain();
    // The second half of Read: the set becomes the points (none for a Read that failed or
    // was cancelled), each drawn as a blue marker. Closes the Read's step.
    PlotChange Load(std::span<const Point> points);

    // A paste: the set becomes the points, shown as Read shows a set on the last layout's
    // square (no line), as one step. Nothing before the first layout or while a Read is
    // open; the caller has taken the points already, so a paste that fails changes nothing.
    PlotChange Paste(std::span<const Point> points);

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

    // What a copy takes of the picture, in the retained picture's pixels (Picture()): the
    // square with its markers, and the line and caption when Calc's picture is shown, with
    // a small white margin. Empty before the first layout.
    QRect CopiedArea();

    bool LaidOut() const { return laidOut_; }
    const PointSet& Points() const { return points_; }
    std::int32_t PointCount() const { return points_.PointCount; }
    PointList PointsInOrder() const override { return PointsInUse(points_); }
    bool HasPointAt(Point p) const { return HasPoint(points_, p.X, p.Y); }
    const PlotGeometry& Geometry() const { return geometry_; }
    const Canvas& Picture() const { return canvas_; }
    // The caption of the Calc result on the picture; empty when none is drawn.
    const std::string& Caption() const { return caption_; }

  signals:
    // What an act has just drawn, for the view to show.
    void Changed(const PlotChange& change);

  private:
    // What the steps are made of (PlotStepVerbs), for them alone; ShowSet shows no caption.
    void PutPoint(std::int32_t k, Point p) override;
    void TakePoint(std::int32_t k) override;
    void ShowSet(std::span<const Point> points) override;

    // Edits, undo and new layouts wait for the first layout and for an open Read to end.
    bool Editable() const { return laidOut_ && !readFrom_; }
    // Lays the square out on the client area as it is now, drawing nothing yet.
    void LayOutSquare();
    // Does the add or the delete the editing rules chose as a step, and says what it did.
    PlotChange Added(const GridEdit& edit);
    PlotChange Deleted(const GridEdit& edit);
    // Shows points as the set on the last layout's square, as a step of the given kind
    // where that changes the set, else without one.
    void ShowAsStep(PlotStep kind, std::span<const Point> points);
    // Undo and Redo: moves through the history by one step, if there is one that way.
    PlotChange Travel(bool back);
    // What the act drew, with what happened and the count now, told to the view.
    PlotChange Drawn(PlotChange::What what, Point at = {}, PlotStep step = PlotStep::Add);

    PointSet points_;
    PlotGeometry geometry_;
    Canvas canvas_;
    std::string caption_;
    QRect captionBox_;  // where caption_ is written
    // Until the first GO there is no square to put points on.
    bool laidOut_ = false;
    // The picture is the last layout's empty square and nothing else, on the client area
    // as it was then: a set shown next needs only its markers.
    bool emptySquareShown_ = false;
    // The set before the Read that is running, from its start to its end.
    std::optional<PointList> readFrom_;
    QUndoStack history_;
};
