#include "app/form1.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/announcements.h"
#include "app/background_read.h"
#include "app/classic_button.h"
#include "app/dialog_file_chooser.h"
#include "app/form_font.h"
#include "app/message_box_report.h"
#include "app/plot_widget.h"
#include "app/store_and_read.h"
#include "core/conversions.h"
#include "core/read_progress.h"
#include "picture/calc_picture.h"
#include "program/decimal_symbol.h"
#include "picture/layout.h"
#include "picture/mouse_editing.h"

namespace {

// The window manager may take this long to answer a maximise.
constexpr int kMaximizeWaitMs = 1000;

QPushButton* MakeButton(QWidget* form, const char* caption, int left) {
    auto* button = new ClassicButton(QString::fromUtf8(caption), form);
    button->setGeometry(left, 0, 75, 25);
    return button;
}

}  // namespace

TForm1::TForm1(std::unique_ptr<ErrorReport> report, std::unique_ptr<FileChooser> chooser)
    : report_(std::move(report)) {
    if (!report_) report_ = std::make_unique<MessageBoxReport>(this);
    OpenDialog1 = chooser ? std::move(chooser) : std::make_unique<DialogFileChooser>(this);

    setWindowTitle(QStringLiteral("Trelmo"));
    setFont(FormFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(palette);
    // The plot paints every pixel of the client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Plot = new PlotWidget(this);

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
        Dispatch([&] { FormMouseDown(button, x, y); });
    });
    connect(Plot, &PlotWidget::CursorMoved, this, &TForm1::PlotCursorMoved);
    connect(Plot, &PlotWidget::AddAtCursor, this,
            [this](Point p) { Dispatch([&] { PlotAddAtCursor(p); }); });
    connect(Plot, &PlotWidget::DeleteAtCursor, this,
            [this](Point p) { Dispatch([&] { PlotDeleteAtCursor(p); }); });
    // Read after the drop has ended, so that the program it came from is not held up by
    // the wait for the window manager or by an error box.
    connect(Plot, &PlotWidget::FileDropped, this, [this](const std::string& fileName) {
        QTimer::singleShot(0, this, [this, fileName] { ReadFile(fileName); });
    });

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
    SyncCanvas();
    FormCreate();
}

TForm1::~TForm1() = default;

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

PointList TForm1::ReadResponsively(const std::string& fileName) {
    // While the file is read only Exit works: nothing else may change the set or the
    // picture under the read.
    const auto setBusy = [this](bool busy) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{ClearButton, RdButton, WrButton, CalcButton, Plot}) {
            w->setEnabled(!busy);
        }
        if (!busy) Plot->setFocus();
    };
    setBusy(true);
    try {
        PointList points = ReadPointFileResponsively(this, fileName, [this] { return closing_; });
        setBusy(false);
        return points;
    } catch (...) {
        setBusy(false);
        throw;
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A read still running ends at once, without a report.
    closing_ = true;
    QWidget::closeEvent(event);
}

void TForm1::GOButtonClick() {
    MaximizeAndWait();
    repaint();
    Label1->setVisible(false);
    GOButton->setVisible(false);
    ExitButton->setEnabled(true);
    ClearButton->setEnabled(true);
    RdButton->setEnabled(true);
    WrButton->setEnabled(true);
    CalcButton->setEnabled(true);
    repaint();
    SyncCanvas();
    LayOutPlot(Picture(), geometry_);
    laidOut_ = true;
    Plot->ShowCursorOn(geometry_);
    Plot->setFocus();
    Empty(points_);
    caption_.clear();
}

void TForm1::FormMouseDown(TMouseButton Button, int X, int Y) {
    if (!laidOut_) return;
    switch (Button) {
        case TMouseButton::mbLeft: {
            const auto added = AddPointAt(Picture(), geometry_, points_, X, Y);
            // The keys go on from where the mouse was pressed on the square.
            const Point p{ToDataX(geometry_, X), ToDataY(geometry_, Y)};
            if (OnSquare(p.X, p.Y)) Plot->MoveCursor(p);
            if (added) announcement_ = AddedText(*added, points_.PointCount);
            break;
        }
        case TMouseButton::mbRight:
            if (const auto deleted = DeletePointNear(Picture(), geometry_, points_, X, Y)) {
                announcement_ = DeletedText(*deleted, points_.PointCount);
            }
            break;
        case TMouseButton::mbMiddle:
            break;
    }
}

void TForm1::WrButtonClick() {
    StorePoints(*OpenDialog1, points_);
}

void TForm1::RdButtonClick() {
    GOButtonClick();
    ReadPoints(*OpenDialog1, Picture(), geometry_, points_,
               [this](const std::string& name) { return ReadResponsively(name); });
}

void TForm1::ClearButtonClick() {
    GOButtonClick();
}

void TForm1::CalcButtonClick() {
    caption_ = DrawCalcPicture(Picture(), geometry_, PointsInUse(points_), SystemDecimalSymbol());
    announcement_ = QString::fromStdString(caption_);
}

void TForm1::PlotCursorMoved(Point p) {
    Plot->Announce(CursorText(p, HasPoint(points_, p.X, p.Y)));
}

void TForm1::PlotAddAtCursor(Point p) {
    if (!laidOut_) return;
    if (AddGridPointAt(Picture(), geometry_, points_, p.X, p.Y)) {
        announcement_ = AddedText(p, points_.PointCount);
    } else {
        announcement_ = NotAddedText(p, points_.PointCount);
    }
}

void TForm1::PlotDeleteAtCursor(Point p) {
    if (!laidOut_) return;
    if (const auto deleted = DeleteGridPointNear(Picture(), geometry_, points_, p.X, p.Y)) {
        announcement_ = DeletedText(*deleted, points_.PointCount);
    } else {
        announcement_ = NothingToDeleteText(p, points_.PointCount);
    }
}

void TForm1::ReadFile(const std::string& fileName) {
    Dispatch([&] {
        GOButtonClick();
        ReadPointsFromFile(fileName, Picture(), geometry_, points_,
                           [this](const std::string& name) { return ReadResponsively(name); });
    });
}

void TForm1::MaximizeAndWait() {
    if (windowState() & Qt::WindowMaximized) return;
    const QSize before = size();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    // Nothing can grow a window that already covers the screen's available area.
    if (FillsAvailableArea()) return;
    // Window managers answer asynchronously; lay out only on the maximised size. One that
    // answers without maximising (a tiling one) has said its last word: the state is no
    // longer maximised, and waiting longer would change nothing.
    const QDeadlineTimer deadline(kMaximizeWaitMs);
    while (size() == before && (windowState() & Qt::WindowMaximized) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(
            QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents,
            int(std::max<qint64>(deadline.remainingTime(), 1)));
    }
}

bool TForm1::FillsAvailableArea() const {
    const QScreen* s = screen();
    if (!s) return false;
    const QSize available = s->availableGeometry().size();
    const QSize frame = frameGeometry().size();
    return frame.width() >= available.width() && frame.height() >= available.height();
}

void TForm1::ConnectClick(QPushButton* button, void (TForm1::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Dispatch([this, handler] { (this->*handler)(); }); });
}

void TForm1::Dispatch(const std::function<void()>& handler) {
    announcement_.clear();
    try {
        handler();
    } catch (const ReadCancelled&) {
        // Cancelled by the user: the set stays empty as after a failed Read, unreported.
    } catch (const std::exception& error) {
        announcement_.clear();
        ShowDrawing();
        report_->Show(error.what());
        // Back to the plot, where the work goes on.
        if (laidOut_) Plot->setFocus();
    }
    ShowDrawing();
    Plot->Describe(points_.PointCount, caption_);
    if (!announcement_.isEmpty()) Plot->Announce(announcement_);
}

void TForm1::ShowDrawing() {
    Plot->ShowDrawing();
}

void TForm1::SyncCanvas() {
    Plot->setGeometry(rect());
    Plot->SyncCanvas();
}

const Canvas& TForm1::FormCanvas() const {
    return Plot->Picture();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    SyncCanvas();
    QWidget::resizeEvent(event);
}
