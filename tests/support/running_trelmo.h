#pragma once

#include "support/x_session.h"

// Trelmo running in an X session, and the gestures of a person using it.
class RunningTrelmo {
  public:
    // program is this build's trelmo, or another build started through it with args
    // (Wine with the Windows program, say).
    explicit RunningTrelmo(XSession& x, const QStringList& extraEnvironment = {},
                           const QStringList& args = {}, const QString& program = TRELMO_EXE);

    // The client area in root coordinates (screen pixels), as it is now.
    QRect Client() { return x_.ClientGeometry(window_); }
    // The client size in the window's own units (screen pixels / scale factor).
    QSize ClientUnits() { return (QSizeF(Client().size()) / scale_).toSize(); }
    // A root position from client coordinates in the window's own units.
    QPoint AtClient(QPoint p) { return Client().topLeft() + (QPointF(p) * scale_).toPoint(); }

    // Pictures of the client area until one shows what the test waits for: that one, or the
    // last one at the timeout, so that the checks made on it say what was shown instead.
    QImage PictureUntil(const std::function<bool(const QImage&)>& shows, int timeoutMs = 10000);
    // Whether a picture of the client area shows the square's outline where the layout puts
    // it on a client of that size: black on its four sides, white just outside and within.
    bool ShowsSquare(const QImage& picture) const;

    // Presses the button whose top-left corner lies at the given client position.
    void PressButton(QPoint topLeft) { x_.Click(AtClient(topLeft + QPoint(37, 12))); }
    void GO();
    void Exit() { PressButton({0, 0}); }
    void Clear() { PressButton({80, 0}); }
    void Read() { PressButton({160, 0}); }
    void Store() { PressButton({240, 0}); }
    void Calc() { PressButton({320, 0}); }

    // Answers the file dialog with the given title once it has the keyboard: replaces the
    // offered name with path (an empty path keeps the offered one), presses Return. Whether
    // it closed and gave the keyboard back to the program (its main window or a box).
    bool AnswerFileDialog(const QString& title, const QString& path);
    // The number of visible windows titled "Trelmo": the main window, plus an error box.
    int WindowsTitledTrelmo() { return int(WindowsTitledTrelmoIds().size()); }
    // The window titled "Trelmo" beside the main one (an error box, the read's progress
    // dialog), or 0 while there is none.
    unsigned long SecondWindow();
    // Waits for an error box; closes it with its OK button (Return) once it has the
    // keyboard. Whether one came, closed and gave the keyboard back to the main window.
    bool DismissErrorBox();

    // Window management, as a person does it with the window manager.
    // Returns once the window manager has unmapped the window.
    void Minimise();
    // Returns once the window is mapped and has the keyboard.
    void Activate();
    // Double-clicks the title bar: openbox toggles between maximised and normal size.
    // Returns once the client area has its new size.
    void ToggleMaximised();

    // Waits until the program has ended; its exit code, or -1 if it is still running.
    int WaitForExit(int timeoutMs = 5000);
    QProcess& Process() { return process_; }
    unsigned long Window() const { return window_; }

    // The square that the layout puts on a client area of the given size.
    struct Square {
        int left, top, right, bottom;
    };
    static Square SquareFor(QSize client);
    // The client pixel where the point (x, y) of the square's grid is drawn.
    static QPoint GridPixel(const Square& sq, int x, int y);
    // A client pixel whose press converts to the grid point (x, y): just inside its cell.
    static QPoint PixelFor(const Square& sq, int x, int y);

    // Mouse presses on the plot, at client positions.
    void LeftClick(QPoint client) { x_.Click(AtClient(client), 1); }
    void RightClick(QPoint client) { x_.Click(AtClient(client), 3); }
    void RightDoubleClick(QPoint client) { x_.DoubleClick(AtClient(client), 3); }

  private:
    QList<unsigned long> WindowsTitledTrelmoIds();

    XSession& x_;
    QProcess& process_;
    unsigned long window_ = 0;
    qreal scale_ = 1;  // QT_SCALE_FACTOR, when the test sets one
};
