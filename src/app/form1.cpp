#include "app/form1.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/dialog_file_chooser.h"
#include "app/form_font.h"
#include "app/message_box_report.h"
#include "app/plot_widget.h"
#include "app/store_and_read.h"
#include "picture/calc_picture.h"
#include "picture/decimal_symbol.h"
#include "picture/layout.h"
#include "picture/mouse_editing.h"

namespace {

// The window manager may take this long to answer a maximise.
constexpr int kMaximizeWaitMs = 1000;

QPushButton* MakeButton(QWidget* form, const char* caption, int left) {
    auto* button = new QPushButton(QString::fromUtf8(caption), form);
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

    GOButton = new QPushButton(QStringLiteral("GO"), this);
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
    connect(Plot, &PlotWidget::Pressed, this, [this](TMouseButton button, int x, int y) {
        Dispatch([&] { FormMouseDown(button, x, y); });
    });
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
    Empty(points_);
    caption_.clear();
}

void TForm1::FormMouseDown(TMouseButton Button, int X, int Y) {
    if (!laidOut_) return;
    switch (Button) {
        case TMouseButton::mbLeft:
            AddPointAt(Picture(), geometry_, points_, X, Y);
            break;
        case TMouseButton::mbRight:
            DeletePointNear(Picture(), geometry_, points_, X, Y);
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
    ReadPoints(*OpenDialog1, Picture(), geometry_, points_);
}

void TForm1::ClearButtonClick() {
    GOButtonClick();
}

void TForm1::CalcButtonClick() {
    caption_ = DrawCalcPicture(Picture(), geometry_, PointsInUse(points_), SystemDecimalSymbol());
}

void TForm1::ReadFile(const std::string& fileName) {
    Dispatch([&] {
        GOButtonClick();
        ReadPointsFromFile(fileName, Picture(), geometry_, points_);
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
    try {
        handler();
    } catch (const std::exception& error) {
        ShowDrawing();
        report_->Show(error.what());
    }
    ShowDrawing();
    Plot->Describe(points_.PointCount, caption_);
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
