#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "canvas/canvas.h"
#include "picture/mouse.h"

// The plot: a child of the window over its whole client area, beneath the buttons and the
// prompt, in the window's own client coordinates. It shows the retained picture that the
// window's handlers draw on, hands mouse presses and dropped files to the window, can take
// keyboard focus, and is the chart that assistive technology sees.
class PlotWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PlotWidget(QWidget* form);

    Canvas& Picture() { return canvas_; }
    const Canvas& Picture() const { return canvas_; }

    // Makes the picture follow the widget's size and the screen's scale.
    void SyncCanvas();
    // Repaints what was drawn since the last call, and only that.
    void ShowDrawing();
    // The chart's description for assistive technology: the number of points and, when a
    // Calc result is drawn, its caption. A change is announced.
    void Describe(std::int32_t pointCount, const std::string& caption);

  signals:
    // A press at client (x, y); the second press of a double-click is one more press.
    void Pressed(TMouseButton button, int x, int y);
    // One local file dropped on the plot.
    void FileDropped(const std::string& fileName);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // One local file is taken; anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    Canvas canvas_;
};
