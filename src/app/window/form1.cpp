#include "app/window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <utility>

#include "app/window/announcements.h"
#include "app/window/classic_button.h"
#include "app/window/form_font.h"
#include "app/window/maximized_wait.h"
#include "app/window/plot_widget.h"
#include "app/window/read_progress_dialog.h"
#include "app/window/set_player.h"
#include "app/window/standard_keys.h"
#include "core/errors.h"
#include "core/point_file_writer.h"
#include "core/point_text_reader.h"
#include "core/read_progress.h"
#include "program/decimal_symbol.h"

namespace {

// How long the set stays as it is before its sound is made ahead: longer than the time
// between the presses of a quick hand, so that a run of them makes one sound, not one each;
// shorter than the way from the last press to the play key.
constexpr int kSetQuietMs = 100;

QPushButton* MakeButton(QWidget* form, const char* caption, int left) {
    auto* button = new ClassicButton(QString::fromUtf8(caption), form);
    button->setGeometry(left, 0, 75, 25);
    return button;
}

}  // namespace

template <typename Handler>
void TForm1::ConnectClick(QPushButton* button, Handler handler) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Dispatch([this, handler] { (this->*handler)(); }); });
}

TForm1::TForm1(std::unique_ptr<Host> host)
    : Player(std::make_unique<SetPlayer>(
          [this] { return host_->MakeSoundOutput(); },
          [this](std::function<void()> job) { return host_->RunAside(std::move(job)); })),
      host_(std::move(host)) {
    setWindowTitle(QStringLiteral("Trelmo"));
    setFont(FormFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(palette);
    // The plot paints every pixel of the client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Plot = new PlotWidget(this, document_, *host_);
    maximized_ = new MaximizedWait(this);

    GOButton = new ClassicButton(QStringLiteral("GO"), this);
    GOButton->setGeometry(144, 104, 75, 25);
    ExitButton = MakeButton(this, "Exit", 0);
    ClearButton = MakeButton(this, "Clear", 80);
    RdButton = MakeButton(this, "Read", 160);
    WrButton = MakeButton(this, "Store", 240);
    CalcButton = MakeButton(this, "Calc", 320);
    Label1 = new QLabel(QStringLiteral("GOボタンをクリックして下さい"), this);
    Label1->move(104, 56);
    Label1->adjustSize();
    Label1->resize(std::max(Label1->width(), 196), 16);
    // The prompt stands on the fixed light form colour, so it is dark whatever the theme
    // says text should be: a dark theme's white text would be unreadable there.
    QPalette promptPalette = Label1->palette();
    promptPalette.setColor(QPalette::WindowText, ToQColor(clBlack));
    Label1->setPalette(promptPalette);
    connect(Plot, &PlotWidget::Pressed, this, [this](TMouseButton button, int x, int y) {
        Dispatch([this, button, x, y] { FormMouseDown(button, x, y); });
    });
    connect(Plot, &PlotWidget::CursorMoved, this, &TForm1::PlotCursorMoved);
    connect(Plot, &PlotWidget::AddAtCursor, this,
            [this](Point p) { Dispatch([this, p] { PlotAddAtCursor(p); }); });
    connect(Plot, &PlotWidget::DeleteAtCursor, this,
            [this](Point p) { Dispatch([this, p] { PlotDeleteAtCursor(p); }); });
    auto* undo = new QShortcut(this);
    undo->setKeys(QKeySequence::Undo);
    connect(undo, &QShortcut::activated, this, [this] { Dispatch([this] { UndoKeyPress(); }); });
    auto* redo = new QShortcut(this);
    redo->setKeys(StandardKeysWith(
        QKeySequence::Redo,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    connect(redo, &QShortcut::activated, this, [this] { Dispatch([this] { RedoKeyPress(); }); });
    const ClipboardKeys clipboardKeys = host_->Keys();
    auto* paste = new QShortcut(this);
    paste->setKeys(clipboardKeys.paste);
    connect(paste, &QShortcut::activated, this, [this] { Dispatch([this] { PasteKeyPress(); }); });
    auto* copy = new QShortcut(this);
    copy->setKeys(clipboardKeys.copy);
    connect(copy, &QShortcut::activated, this, [this] { Dispatch([this] { CopyKeyPress(); }); });
    auto* copyPicture = new QShortcut(this);
    copyPicture->setKeys(clipboardKeys.copyPicture);
    connect(copyPicture, &QShortcut::activated, this,
            [this] { Dispatch([this] { CopyPictureKeyPress(); }); });
    // A held key plays once: its repeats would start and stop the sound in turn.
    auto* play = new QShortcut(QKeySequence(Qt::Key_P), this);
    play->setAutoRepeat(false);
    connect(play, &QShortcut::activated, this, [this] { Dispatch([this] { PlayKeyPress(); }); });
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stop->setAutoRepeat(false);
    connect(stop, &QShortcut::activated, this, [this] { Dispatch([this] { StopKeyPress(); }); });
    // On a touch screen two fingers undo and three redo, as the keys do.
    connect(Plot, &PlotWidget::TwoFingerTapped, this,
            [this] { Dispatch([this] { UndoKeyPress(); }); });
    connect(Plot, &PlotWidget::ThreeFingerTapped, this,
            [this] { Dispatch([this] { RedoKeyPress(); }); });
    // Read after the drop has ended, so that the program it came from is not held up by
    // the wait for the window manager or by an error box.
    connect(Plot, &PlotWidget::FileDropped, this, [this](const FileToRead& file) {
        QTimer::singleShot(0, this, [this, file] { ReadFile(file); });
    });
    // The page's address follows the set after each act of the document, never before GO:
    // an address the page was opened with waits there to be read.
    connect(&document_, &PlotDocument::Changed, this, [this] {
        if (document_.LaidOut()) host_->ShowSetInAddress(document_.Points());
    });
    setQuiet_ = new QTimer(this);
    setQuiet_->setSingleShot(true);
    setQuiet_->setInterval(kSetQuietMs);
    connect(setQuiet_, &QTimer::timeout, this, &TForm1::PrepareSound);
    connect(&document_, &PlotDocument::Changed, setQuiet_, qOverload<>(&QTimer::start));

    setTabOrder(GOButton, ExitButton);
    setTabOrder(ExitButton, ClearButton);
    setTabOrder(ClearButton, RdButton);
    setTabOrder(RdButton, WrButton);
    setTabOrder(WrButton, CalcButton);
    setTabOrder(CalcButton, Plot);
    // A person starts at GO, the one thing there is to do; a screen reader reads the prompt
    // with it, as the prompt is what a sighted person reads first.
    GOButton->setFocus();
    GOButton->setAccessibleDescription(Label1->text());

    ConnectClick(GOButton, &TForm1::GOButtonClick);
    ConnectClick(ExitButton, &TForm1::ExitButtonClick);
    ConnectClick(ClearButton, &TForm1::ClearButtonClick);
    ConnectClick(WrButton, &TForm1::WrButtonClick);
    ConnectClick(RdButton, &TForm1::RdButtonClick);
    ConnectClick(CalcButton, &TForm1::CalcButtonClick);

    // The outer size 406 x 276 with a standard frame (8-pixel border, 31-pixel title bar).
    move(192, 107);
    resize(390, 237);
    Plot->Fill(rect());
    FormCreate();
    host_->Serve(*this);
}

// The plot shows the document: it goes before the document does.
TForm1::~TForm1() {
    delete Plot;
}

void TForm1::FormCreate() {
    ExitButton->setEnabled(false);
    ClearButton->setEnabled(false);
    RdButton->setEnabled(false);
    WrButton->setEnabled(false);
    CalcButton->setEnabled(false);
}

void TForm1::ExitButtonClick() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A read still running ends at once, without a report.
    if (read_) read_->Cancel();
    QWidget::closeEvent(event);
}

void TForm1::GOButtonClick() {
    StartPlot(&PlotDocument::Clear, {});
}

void TForm1::StartPlot(LayOutAct layOut, std::function<void()> then) {
    maximized_->Maximize([this, layOut, then = std::move(then)] {
        Dispatch([this, layOut, then] {
            FinishGO(layOut);
            if (then) then();
        });
        ReplayWaitingInput();
    });
}

void TForm1::FinishGO(LayOutAct layOut) {
    repaint();
    Label1->setVisible(false);
    GOButton->setVisible(false);
    ExitButton->setEnabled(true);
    ClearButton->setEnabled(true);
    RdButton->setEnabled(true);
    WrButton->setEnabled(true);
    CalcButton->setEnabled(true);
    repaint();
    // The maximised size, and the screen's scale as it is now.
    Plot->Fill(rect());
    (document_.*layOut)();
    Plot->ShowCursor();
    Plot->setFocus();
}

void TForm1::ReplayWaitingInput() {
    // Input that comes while a later GO waits again joins the queue behind the rest.
    for (auto& handler : std::exchange(waitingInput_, {})) Dispatch(std::move(handler));
}

void TForm1::FormMouseDown(TMouseButton Button, int X, int Y) {
    switch (Button) {
        case TMouseButton::mbLeft: {
            const PlotChange change = document_.AddAtPress(X, Y);
            if (change.what == PlotChange::What::Nothing) break;
            // The keys go on from where the mouse was pressed on the square.
            if (OnSquare(change.at.X, change.at.Y)) Plot->MoveCursor(change.at);
            if (change.what == PlotChange::What::Added) {
                announcement_ = AddedText(change.at, change.count);
            }
            break;
        }
        case TMouseButton::mbRight: {
            const PlotChange change = document_.DeleteNearPress(X, Y);
            if (change.what == PlotChange::What::Deleted) {
                announcement_ = DeletedText(change.at, change.count);
            }
            break;
        }
        case TMouseButton::mbMiddle:
            break;
    }
}

void TForm1::WrButtonClick() {
    host_->StorePoints(document_.PointsInOrder());
}

void TForm1::RdButtonClick() {
    if (!host_->ChoosesOnTheEmptiedPlot()) {
        // Nothing changes until a file arrives: a chooser closed without one leaves the plot.
        host_->ChooseFileToRead([this](std::optional<FileToRead> file) {
            if (file) ReadFile(std::move(*file));
        });
        return;
    }
    StartPlot(&PlotDocument::BeginRead, [this] {
        host_->ChooseFileToRead([this](std::optional<FileToRead> file) {
            if (!file) {
                document_.Load({});
                return;
            }
            StartReading(*file);
        });
    });
}

void TForm1::ClearButtonClick() {
    GOButtonClick();
}

void TForm1::CalcButtonClick() {
    const PlotChange change = document_.Calc(SystemDecimalSymbol());
    Player->LineDrawn(document_.PointsInOrder());
    announcement_ = QString::fromStdString(change.caption);
}

void TForm1::PlotCursorMoved(Point p) {
    Plot->Announce(CursorText(p, document_.HasPointAt(p)));
}

void TForm1::PlotAddAtCursor(Point p) {
    const PlotChange change = document_.AddAt(p);
    if (change.what == PlotChange::What::Nothing) return;
    announcement_ = change.what == PlotChange::What::Added ? AddedText(p, change.count)
                                                           : NotAddedText(p, change.count);
}

void TForm1::PlotDeleteAtCursor(Point p) {
    const PlotChange change = document_.DeleteNear(p);
    if (change.what == PlotChange::What::Nothing) return;
    announcement_ = change.what == PlotChange::What::Deleted ? DeletedText(change.at, change.count)
                                                             : NothingToDeleteText(p, change.count);
}

void TForm1::UndoKeyPress() {
    announcement_ = HistoryText(document_.Undo());
}

void TForm1::RedoKeyPress() {
    announcement_ = HistoryText(document_.Redo());
}

void TForm1::PasteKeyPress() {
    if (!document_.LaidOut() || Reading()) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString text = data && data->hasText() ? data->text() : QString();
    if (text.isEmpty()) throw IOError(ioInvalidNumber, "クリップボードに文字がありません");
    const QByteArray bytes = text.toUtf8();
    // Taken whole before the set is touched: a paste that fails leaves everything as it was.
    const PointList points = ParsePointText(std::string_view(bytes.constData(), bytes.size()));
    const PlotChange change = document_.Paste(points);
    if (change.what == PlotChange::What::Pasted) announcement_ = PastedText(change.count);
}

void TForm1::CopyKeyPress() {
    if (!document_.LaidOut() || Reading()) return;
    const PointList points = document_.PointsInOrder();
    // An empty set leaves on the clipboard what was there: a header alone is nothing to
    // paste anywhere.
    if (points.empty()) {
        announcement_ = NoPointsToCopyText();
        return;
    }
    host_->PutPointsOnClipboard(QString::fromStdString(FormatPointTable(points)));
    announcement_ = PointsCopiedText(std::int32_t(points.size()));
}

void TForm1::CopyPictureKeyPress() {
    if (!document_.LaidOut() || Reading()) return;
    announcement_ =
        host_->PutPictureOnClipboard(document_.Picture().Retained(), document_.CopiedArea(),
                                     PictureCopiedText(), PictureNotCopiedText());
}

void TForm1::PlayKeyPress() {
    if (!document_.LaidOut() || Reading()) return;
    announcement_ = Player->PlayOrStop(document_.PointsInOrder(), !document_.Caption().empty());
}

void TForm1::PrepareSound() {
    if (!document_.LaidOut() || Reading()) return;
    Player->Prepare(document_.PointsInOrder(), !document_.Caption().empty());
}

void TForm1::StopKeyPress() {
    if (!document_.LaidOut() || Reading()) return;
    announcement_ = Player->Stop();
}

void TForm1::ReadFile(FileToRead file) {
    Dispatch([this, file = std::move(file)] {
        // One read at a time: what comes while one runs is dropped.
        if (Reading()) return;
        StartPlot(&PlotDocument::BeginRead, [this, file] { StartReading(file); });
    });
}

void TForm1::StartReading(const FileToRead& file) {
    read_ = file.read();
    progress_ = std::make_unique<ReadProgressDialog>(this, file.shownName, *read_);
    connect(progress_.get(), &ReadProgressDialog::Cancelled, read_.get(),
            [this] { read_->Cancel(); });
    connect(read_.get(), &BackgroundRead::Ended, this,
            [this] { Dispatch([this] { EndReading(); }); });
    SetBusy(true);
    read_->Start();
}

void TForm1::EndReading() {
    const std::unique_ptr<BackgroundRead> read = std::move(read_);
    CloseProgress();
    SetBusy(false);
    PointList points;
    try {
        points = read->TakePoints();
    } catch (...) {
        // A Read that fails or is cancelled leaves the empty plot it started with.
        document_.Load({});
        emit ReadEnded();
        throw;
    }
    document_.Load(points);
    emit ReadEnded();
}

void TForm1::SetBusy(bool busy) {
    // While the file is read only Exit works: nothing else may change the set or the
    // picture under the read.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ClearButton, RdButton, WrButton, CalcButton, Plot}) {
        w->setEnabled(!busy);
    }
    if (!busy) Plot->setFocus();
}

void TForm1::CloseProgress() {
    if (!progress_) return;
    progress_->disconnect();
    const bool hadKeyboard = progress_->TookKeyboard();
    progress_.reset();
    if (hadKeyboard) activateWindow();
}

void TForm1::Dispatch(std::function<void()> handler) {
    if (maximized_->Waiting()) {
        waitingInput_.push_back(std::move(handler));
        return;
    }
    // A handler that another runs (GO's end within its own click) is part of that one.
    if (dispatching_) return handler();
    dispatching_ = true;
    announcement_.clear();
    std::optional<std::string> failure;
    try {
        handler();
    } catch (const ReadCancelled&) {
        // Cancelled by the user: the set stays empty as after a failed Read, unreported.
    } catch (const std::exception& error) {
        failure = error.what();
    }
    dispatching_ = false;
    if (failure) {
        announcement_.clear();
        host_->ReportError(*failure);
        // Back to the plot, where the work goes on.
        if (document_.LaidOut()) Plot->setFocus();
    }
    Plot->Describe(document_.PointCount(), document_.Caption());
    if (!announcement_.isEmpty()) Plot->Announce(announcement_);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    Plot->Fill(rect());
    QWidget::resizeEvent(event);
    ClientSizeChanged();
}

void TForm1::ClientSizeChanged() {
    if (!host_->LaysOutAgainOnNewSize() || maximized_->Waiting() || dispatching_) return;
    Dispatch([this] { document_.LayOutAgain(); });
}
