#pragma once

#include <QWidget>
#include <string>

// The plot as assistive technology sees it. The picture is painted into the window, so a
// screen reader learns nothing from it; this child of the window lies over the whole
// client area, draws nothing and lets every mouse press and drop through to the window.
// Its accessible name says what it is, its description what the picture shows, and a
// change of the description is announced.
class PlotAccessibility : public QWidget {
    Q_OBJECT

  public:
    explicit PlotAccessibility(QWidget* form);

    // The number of points and, when a Calc result is drawn, its caption.
    void Describe(std::int32_t pointCount, const std::string& caption);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* form_;
};
