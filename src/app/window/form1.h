#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/reading/background_read.h"
#include "app/window/host.h"
#include "app/window/mouse.h"
#include "app/window/plot_widget.h"
#include "canvas/canvas.h"
#include "core/plot_geometry.h"
#include "core/point_set.h"
#include "document/plot_document.h"

class MaximizedWait;
class QLabel;
class QPushButton;
class ReadProgressDialog;
class QTimer;
class SetPlayer;

// The one window of the program, a view of the plot document: it turns clicks, presses,
// keys and drops into the document's verbs and tells assistive technology what happened;
// the plot widget shows what each verb drew. What differs by system (files, the error box,
// the clipboard, the address, drops) it meets through its host.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // The program hands in its system's host (a desktop's, a page's); tests a recording one.
    explicit TForm1(std::unique_ptr<Host> host);
    ~TForm1() override;

    // Components, in their declaration order.
    QPushButton* GOButton;
    QPushButton* ExitButton;
    QPushButton* ClearButton;
    QPushButton* RdButton;
    QPushButton* WrButton;
    QPushButton* CalcButton;
    QLabel* Label1;
    // The plot under the buttons, over the whole client area.
    PlotWidget* Plot;
    // The window's one file dialog, OpenDialog1, is its desktop host's (desktop_host.h): a
    // page has none, its browser chooses the files.
    // What plays the set as sound, through the host's output; tests hand in their own.
    std::unique_ptr<SetPlayer> Player;

    // Handlers. GO lays out once the window has its maximised size: at once where it is
    // there, else from the event loop when the window manager has answered; input that
    // comes in the meantime waits for the layout. Read reads its file on in the background
    // after the handler has returned (see Reading). Read and Store meet files through the
    // host: a file dialog on a desktop, the browser's file chooser and a download in a page.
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
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, wherever the focus is in the window.
    void UndoKeyPress();
    void RedoKeyPress();
    // Paste, copy the points and copy the picture (keys: clipboard.h), wherever the focus is
    // in the window, after GO and while no Read runs. A paste takes the clipboard's text, a
    // table of two columns or a point file's text, in place of the set, as one step; what it
    // cannot take it refuses with the reason, and changes nothing. The points go on the
    // clipboard as a table's text alone, so that a spreadsheet pastes numbers; the picture
    // alone, so that a document pastes a picture.
    void PasteKeyPress();
    void CopyKeyPress();
    void CopyPictureKeyPress();
    // P plays the set (set_player.h), P again or Escape stops it, wherever the focus is in
    // the window, after GO and while no Read runs.
    void PlayKeyPress();
    void StopKeyPress();

    // GO, then Read of the given file without the dialog, as one handler: a file named on
    // the command line or dropped on the window, a page's chosen or dropped file, a set in
    // its address; each read by the same rules, with the same errors.
    void ReadFile(FileToRead file);

    // A Read's file is being read: only Exit works until it ends (ReadEnded).
    bool Reading() const { return read_ != nullptr; }

    const Canvas& FormCanvas() const { return document_.Picture(); }
    const PlotGeometry& Geometry() const { return document_.Geometry(); }
    const PointSet& Points() const { return document_.Points(); }
    // The document, for what follows it without acting on it (the page's mirror).
    const PlotDocument& Document() const { return document_; }

  signals:
    // A Read has ended, however it ended: with its points, an error or a cancel.
    void ReadEnded();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Runs one handler; an error it raises ends it and goes to the error report. Then
    // describes the plot anew and says what the handler had to say. While GO waits for
    // the maximised size, the handler waits too, in order.
    void Dispatch(std::function<void()> handler);
    // A click on the button runs the handler through Dispatch.
    template <typename Handler>
    void ConnectClick(QPushButton* button, Handler handler);
    // GO's steps around the document's layout act (Clear, or the start of a Read); then()
    // follows once the plot is laid out.
    using LayOutAct = PlotChange (PlotDocument::*)();
    void StartPlot(LayOutAct layOut, std::function<void()> then);
    void FinishGO(LayOutAct layOut);
    void ReplayWaitingInput();
    void StartReading(const FileToRead& file);
    void EndReading();
    void SetBusy(bool busy);
    void CloseProgress();
    // What a new client size does after the first layout (Host::LaysOutAgainOnNewSize).
    void ClientSizeChanged();
    // Has the set's sound made ahead for the play key, once the set has stayed as it is.
    void PrepareSound();

    std::unique_ptr<Host> host_;
    PlotDocument document_;
    MaximizedWait* maximized_;
    // Runs out once the set has not changed for a while (PrepareSound).
    QTimer* setQuiet_;
    // The running Read and its progress dialog.
    std::unique_ptr<BackgroundRead> read_;
    std::unique_ptr<ReadProgressDialog> progress_;
    // Input that came while GO waited for the maximised size.
    std::vector<std::function<void()>> waitingInput_;
    bool dispatching_ = false;
    // What the running handler has for assistive technology to say, if anything.
    QString announcement_;
};
