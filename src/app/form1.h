#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/file_chooser.h"
#include "app/plot_widget.h"
#include "canvas/canvas.h"
#include "core/error_report.h"
#include "core/plot_geometry.h"
#include "core/point_set.h"
#include "picture/mouse.h"

class QLabel;
class QPushButton;

// The one window of the program. Its handlers do all the work on the plot geometry and
// the point set it owns, drawing on the plot's retained picture.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // Tests hand in recorders for the error report and the file dialog; the program
    // passes nothing and gets the message box and the real dialog.
    explicit TForm1(std::unique_ptr<ErrorReport> report = nullptr,
                    std::unique_ptr<FileChooser> chooser = nullptr);
    ~TForm1() override;

    // Components, in the order of the form description.
    QPushButton* GOButton;
    QPushButton* ExitButton;
    QPushButton* ClearButton;
    QPushButton* RdButton;
    QPushButton* WrButton;
    QPushButton* CalcButton;
    QLabel* Label1;
    // The plot under the buttons, over the whole client area.
    PlotWidget* Plot;
    std::unique_ptr<FileChooser> OpenDialog1;

    // Handlers.
    void FormCreate();
    void ExitButtonClick();
    void GOButtonClick();
    void FormMouseDown(TMouseButton Button, int X, int Y);
    void WrButtonClick();
    void RdButtonClick();
    void ClearButtonClick();
    void CalcButtonClick();
    // Keys on the plot's grid cursor: a move, Space or Return, Delete or Backspace.
    void PlotCursorMoved(Point p);
    void PlotAddAtCursor(Point p);
    void PlotDeleteAtCursor(Point p);

    // GO, then Read of the named file without the dialog, as one handler: for a file
    // named on the command line or dropped on the window.
    void ReadFile(const std::string& fileName);

    const Canvas& FormCanvas() const;
    const PlotGeometry& Geometry() const { return geometry_; }
    const PointSet& Points() const { return points_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Runs one handler; an error it raises ends it and goes to the error report. Then
    // shows what the handler drew.
    void Dispatch(const std::function<void()>& handler);
    // A click on the button runs the handler through Dispatch.
    void ConnectClick(QPushButton* button, void (TForm1::*handler)());
    void ShowDrawing();
    // Read's reading of a named file, on a thread of its own (app/background_read.h).
    PointList ReadResponsively(const std::string& fileName);
    void SyncCanvas();
    Canvas& Picture() { return Plot->Picture(); }
    void MaximizeAndWait();
    bool FillsAvailableArea() const;

    PlotGeometry geometry_;
    PointSet points_;
    // Until the first GO there is no square to put points on.
    bool laidOut_ = false;
    // The window is closing: a read still running ends.
    bool closing_ = false;
    std::unique_ptr<ErrorReport> report_;
    // The caption of the Calc result on the picture, if one is drawn.
    std::string caption_;
    // What the running handler has for assistive technology to say, if anything.
    QString announcement_;
};
