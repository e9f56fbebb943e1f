#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "app/reading/background_read.h"
#include "app/window/mouse.h"
#include "canvas/canvas.h"
#include "core/point.h"
#include "document/plot_document.h"

class Host;
class TouchGestures;

// The plot: a child of the window over its whole client area, beneath the buttons and the
// prompt, in the window's own client coordinates. It shows the document's retained
// picture as the document changes it, keeps it at its own size, hands mouse presses, touch gestures
// and dropped files to the window, can take keyboard focus with a grid cursor for editing by keys,
// and is the chart that assistive technology sees.
class PlotWidget : public QWidget {
    Q_OBJECT

  public:
    // What differs by system (drops, speech, the keys it names) it meets through host.
    PlotWidget(QWidget* form, PlotDocument& document, Host& host);

    const Canvas& Picture() const { return document_.Picture(); }

    // Covers the window's client area: the widget and the document's picture take its size
    // and the screen's scale now, also while the window is hidden (when Qt holds a resize
    // event back until it is shown).
    void Fill(const QRect& clientArea);

    // The grid cursor lives on the document's square from its first layout on; before it,
    // keys and the cursor do nothing. Lets the plot take the focus and shows the cursor.
    void ShowCursor();
    Point Cursor() const { return cursor_; }
    // Puts the cursor on a grid position of the square.
    void MoveCursor(Point p);
    // Adds or deletes at a grid position as Space or Delete does at the cursor, the cursor
    // moved there first: a point entered by its numbers (the page's fields for a screen
    // reader).
    void AddAt(Point p);
    void DeleteAt(Point p);
    // Says a text to assistive technology at once, without moving the focus.
    void Announce(const QString& text);
    const QString& LastAnnouncement() const { return lastAnnouncement_; }
    // The chart's description for assistive technology: the number of points and, when a
    // Calc result is drawn, its caption. A change is announced.
    void Describe(std::int32_t pointCount, const std::string& caption);

  signals:
    // A press at client (x, y); the second press of a double-click is one more press. A
    // touch screen's tap is a left press where the finger came down, its long press a right
    // press there.
    void Pressed(TMouseButton button, int x, int y);
    // Fingers on a touch screen (see TouchGestures).
    void TwoFingerTapped();
    void ThreeFingerTapped();
    // A file for Read dropped on the plot (what the host takes from a drop).
    void FileDropped(const FileToRead& file);
    // Keys on the focused plot: the cursor moved; add at it (Space, Return); delete at it
    // (Delete, Backspace).
    void CursorMoved(Point p);
    void AddAtCursor(Point p);
    void DeleteAtCursor(Point p);
    // The accessible description has changed (Describe), for what mirrors it.
    void DescriptionChanged();

  protected:
    // Takes a touch screen's touch events (a touchpad's move the pointer instead).
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A file for Read is taken; anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The picture follows the widget's size and the screen's scale: the one place that
    // tells the document.
    void SyncCanvas();
    // Shows what the document has just drawn (see the policy there).
    void ShowChange(const PlotChange& change);
    void UpdateCursorArea();
    // The pixel under the pointer or finger, also on screens scaled by a fraction.
    void PressAt(TMouseButton button, QPointF at);

    PlotDocument& document_;
    Host& host_;
    // Where a new set starts editing: the middle of the square.
    Point cursor_{50, 50};
    QWidget* announcer_ = nullptr;
    TouchGestures* gestures_ = nullptr;
    QString lastAnnouncement_;
};
