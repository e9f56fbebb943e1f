// What a user waits for on a maximised 3840 x 2160 window: from a press until the X
// server has the new pixels. Each Trelmo figure has its floor in the same run: a bare
// QWidget of the same size that paints the same area by filling it, repainted and synced
// the same way; and a bare widget that keeps its client area as a 32-bit image, changes
// the same area of it and copies that to the screen, the least any retained picture
// costs.
// - Calc with 1000 points: the button's click(), a repaint of the window, a round trip.
// - One left press adding the 1000th marker: the press, a repaint of the marker's 4 x 4
//   box, a round trip; the floor repaints a 4 x 4 rectangle.
// - Ctrl+Z undoing that press and Ctrl+Y redoing it, against the same floor: each must
//   cost no more than the press it reverses.
// - Ctrl+Z undoing Clear of 1000 points, against Read of the same points from a file (the
//   drop's path: GO, the read on its thread, the markers), both shown whole; and a paste
//   of the same points as a spreadsheet's rows, against that Read.
// - Ctrl+C after Calc on 1000 points, against the press: the window waits on no encoding.
// - P after Calc on 1000 points, against the press: the sound of the points and the line
//   made and its first piece handed to the sound server (a private PulseAudio with a null
//   sink that the harness starts).
// The program runs itself again inside a private Xvfb with openbox (the harness), so that
// the window is a real, maximised X window.
// Measured this way, Calc took 10.3 ms with the markers stamped (canvas/stamped_ellipse.h)
// against 12.9 ms through a painter each; drawing the Calc line in row bands
// (canvas/row_bands.h) or as one drawLine made no difference beyond the noise.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "app/desktop/desktop_host.h"
#include "app/desktop/system_sound_output.h"
#include "app/desktop/threaded_read.h"
#include "app/window/form1.h"
#include "app/window/set_player.h"
#include "core/conversions.h"
#include "core/point_file_writer.h"
#include "core/set_sound.h"
#include "support/sound_server.h"
#include "support/x_session.h"
#include "system/point_file_io.h"

namespace {

// Waits until the X server has processed everything this program sent it.
void SyncWithServer() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void ShowMaximised(QWidget& window) {
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window)) std::abort();
    // The window manager maximises when it gets to it.
    if (!QTest::qWaitFor([&] { return window.width() > 3000; }, 5000)) std::abort();
    QTest::qWait(200);
}

// The floor: a widget that fills whatever it is asked to paint.
class BareWidget : public QWidget {
  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(event->rect(), Qt::white);
    }
};

// The floor for a retained picture: the client area kept as a 32-bit image, painted by
// copying the asked-for part of it.
class RetainedWidget : public QWidget {
  public:
    // It paints every pixel it is asked for, as Trelmo's window does.
    RetainedWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

    void Fill(const QRect& area, const QColor& colour) {
        QPainter(&picture_).fillRect(area, colour);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        picture_ = QImage(size() * devicePixelRatio(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(devicePixelRatio());
        picture_.fill(Qt::white);
        QWidget::resizeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        const QRectF area(event->rect());
        const qreal ratio = picture_.devicePixelRatio();
        QPainter(this).drawImage(area, picture_,
                                 QRectF(area.topLeft() * ratio, area.size() * ratio));
    }

  private:
    QImage picture_;
};

// Trelmo after GO with `count` points of a rising scatter, none at (100, 100).
struct MaximisedTrelmo {
    TForm1 form{std::make_unique<DesktopHost>()};
    explicit MaximisedTrelmo(int count) {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) std::abort();
        form.GOButton->click();
        QTest::qWait(200);
        const PlotGeometry& g = form.Geometry();
        for (int i = 0; i < count; ++i) {
            const int x = i % 100, y = (i / 100) * 10 + (x * 7) % 10;
            form.FormMouseDown(TMouseButton::mbLeft, ToScreenX(g, x), ToScreenY(g, y));
        }
        form.repaint();
        SyncWithServer();
        if (form.Points().PointCount != count || form.width() < 3000) std::abort();
    }
    // Keys go to the window as the window system delivers them, shortcuts first.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&form, key, modifiers);
    }
    void Press(Qt::MouseButton button, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, form.mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(form.Plot, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, form.mapToGlobal(at), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.Plot, &release);
    }
};

}  // namespace

static void BM_CalcPress_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(1000);
    for (auto _ : state) {
        trelmo.form.CalcButton->click();
        trelmo.form.repaint();
        SyncWithServer();
    }
}
BENCHMARK(BM_CalcPress_Trelmo)->Unit(benchmark::kMillisecond)->MinTime(2);

static void BM_CalcPress_BareWidget(benchmark::State& state) {
    BareWidget bare;
    ShowMaximised(bare);
    for (auto _ : state) {
        bare.repaint();
        SyncWithServer();
    }
}
BENCHMARK(BM_CalcPress_BareWidget)->Unit(benchmark::kMillisecond)->MinTime(2);

// Calc whitens the whole picture and shows all of it.
static void BM_CalcPress_BareRetainedWidget(benchmark::State& state) {
    RetainedWidget bare;
    ShowMaximised(bare);
    for (auto _ : state) {
        bare.Fill(bare.rect(), Qt::white);
        bare.repaint();
        SyncWithServer();
    }
}
BENCHMARK(BM_CalcPress_BareRetainedWidget)->Unit(benchmark::kMillisecond)->MinTime(2);

// The press adds the 1000th point; a right press, not timed, takes it away again.
static void BM_LeftPress_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(999);
    const PlotGeometry& g = trelmo.form.Geometry();
    const QPoint at(ToScreenX(g, 100), ToScreenY(g, 100));
    const QRect marker(at - QPoint(2, 2), QSize(4, 4));
    for (auto _ : state) {
        trelmo.Press(Qt::LeftButton, at);
        trelmo.form.repaint(marker);
        SyncWithServer();
        state.PauseTiming();
        if (trelmo.form.Points().PointCount != 1000) state.SkipWithError("no point added");
        trelmo.Press(Qt::RightButton, at);
        trelmo.form.repaint(marker);
        SyncWithServer();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeftPress_Trelmo)->Unit(benchmark::kMicrosecond)->MinTime(1);

static void BM_UndoPress_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(999);
    const PlotGeometry& g = trelmo.form.Geometry();
    const QPoint at(ToScreenX(g, 100), ToScreenY(g, 100));
    const QRect marker(at - QPoint(2, 2), QSize(4, 4));
    for (auto _ : state) {
        state.PauseTiming();
        trelmo.Press(Qt::LeftButton, at);
        trelmo.form.repaint(marker);
        SyncWithServer();
        state.ResumeTiming();
        trelmo.Key(Qt::Key_Z, Qt::ControlModifier);
        trelmo.form.repaint(marker);
        SyncWithServer();
        state.PauseTiming();
        if (trelmo.form.Points().PointCount != 999) state.SkipWithError("nothing undone");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoPress_Trelmo)->Unit(benchmark::kMicrosecond)->MinTime(1);

static void BM_RedoPress_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(999);
    const PlotGeometry& g = trelmo.form.Geometry();
    const QPoint at(ToScreenX(g, 100), ToScreenY(g, 100));
    const QRect marker(at - QPoint(2, 2), QSize(4, 4));
    trelmo.Press(Qt::LeftButton, at);
    for (auto _ : state) {
        state.PauseTiming();
        trelmo.Key(Qt::Key_Z, Qt::ControlModifier);
        trelmo.form.repaint(marker);
        SyncWithServer();
        state.ResumeTiming();
        trelmo.Key(Qt::Key_Y, Qt::ControlModifier);
        trelmo.form.repaint(marker);
        SyncWithServer();
        state.PauseTiming();
        if (trelmo.form.Points().PointCount != 1000) state.SkipWithError("nothing redone");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RedoPress_Trelmo)->Unit(benchmark::kMicrosecond)->MinTime(1);

// Clear, not timed, then its undo brings the 1000 points back.
static void BM_UndoClear1000_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(1000);
    for (auto _ : state) {
        state.PauseTiming();
        trelmo.form.ClearButton->click();
        trelmo.form.repaint();
        SyncWithServer();
        state.ResumeTiming();
        trelmo.Key(Qt::Key_Z, Qt::ControlModifier);
        trelmo.form.repaint();
        SyncWithServer();
        state.PauseTiming();
        if (trelmo.form.Points().PointCount != 1000) state.SkipWithError("nothing undone");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoClear1000_Trelmo)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same 1000 points read from a file, as a dropped file is read.
static void BM_Read1000_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(1000);
    QTemporaryDir folder;
    const std::string path = folder.filePath("points.txt").toStdString();
    StorePointFile(path, PointsInUse(trelmo.form.Points()));
    QEventLoop untilRead;
    QObject::connect(&trelmo.form, &TForm1::ReadEnded, &untilRead, &QEventLoop::quit);
    for (auto _ : state) {
        trelmo.form.ReadFile(NamedFile(path));
        if (trelmo.form.Reading()) untilRead.exec();
        trelmo.form.repaint();
        SyncWithServer();
        state.PauseTiming();
        if (trelmo.form.Points().PointCount != 1000) state.SkipWithError("nothing read");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Read1000_Trelmo)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same 1000 points pasted as a spreadsheet's rows (Ctrl+V), shown whole: no more than
// the Read above.
static void BM_Paste1000_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(1000);
    const std::string rows = FormatPointTable(PointsInUse(trelmo.form.Points()));
    trelmo.form.ClearButton->click();
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(QString::fromStdString(rows));
        trelmo.Key(Qt::Key_Z, Qt::ControlModifier);  // back to the empty set, not timed
        state.ResumeTiming();
        trelmo.Key(Qt::Key_V, Qt::ControlModifier);
        trelmo.form.repaint();
        SyncWithServer();
        state.PauseTiming();
        if (trelmo.form.Points().PointCount != 1000) state.SkipWithError("nothing pasted");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste1000_Trelmo)->Unit(benchmark::kMillisecond)->MinTime(2);

// Ctrl+Shift+C after Calc on 1000 points: the picture on the clipboard, until the X server
// knows the window owns it. No more than the press above.
static void BM_CopyPress_Trelmo(benchmark::State& state) {
    MaximisedTrelmo trelmo(1000);
    trelmo.form.CalcButton->click();
    for (auto _ : state) {
        trelmo.Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        SyncWithServer();
        // A person copies again only after a while, when the last picture is long cut out.
        state.PauseTiming();
        if (qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).isNull()) {
            state.SkipWithError("no picture copied");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyPress_Trelmo)->Unit(benchmark::kMicrosecond)->MinTime(1);

// The play key on 1000 points and the line: from the key until the first piece of the sound
// is on the server, which starts playing it. Between plays, untimed, Escape stops it and a
// point is taken away or put back (a right press, its undo), so that each play is of a new
// set. The client library is opened at the first play, before the timed ones.
class PlayPresses {
  public:
    // Whether the sound is to be made ahead before each play, or is made at the key.
    explicit PlayPresses(bool madeAhead) : madeAhead_(madeAhead), trelmo_(1000) {
        trelmo_.form.CalcButton->click();
        trelmo_.Key(Qt::Key_P, Qt::NoModifier);
        trelmo_.Key(Qt::Key_Escape, Qt::NoModifier);
    }
    void Run(benchmark::State& state) {
        for (auto _ : state) {
            trelmo_.Key(Qt::Key_P, Qt::NoModifier);
            state.PauseTiming();
            if (!trelmo_.form.Player->Playing()) state.SkipWithError("nothing plays");
            trelmo_.Key(Qt::Key_Escape, Qt::NoModifier);
            ChangeTheSet();
            if (madeAhead_ && !MadeAhead()) state.SkipWithError("no sound made ahead");
            state.ResumeTiming();
        }
    }

  private:
    void ChangeTheSet() {
        const PlotGeometry& g = trelmo_.form.Geometry();
        if (trelmo_.form.Points().PointCount == 1000) {
            trelmo_.Press(Qt::RightButton, QPoint(ToScreenX(g, 50), ToScreenY(g, 50)));
        } else {
            trelmo_.Key(Qt::Key_Z, Qt::ControlModifier);
        }
    }
    // Once the set has stayed as it is, its sound is made ahead.
    bool MadeAhead() {
        return QTest::qWaitFor([&] {
            return trelmo_.form.Player->Prepared(PointsInUse(trelmo_.form.Points()), true);
        });
    }

    bool madeAhead_;
    MaximisedTrelmo trelmo_;
};

// The key a moment after the last change, as a person presses it: the sound is made.
static void BM_PlayPress1000_Trelmo(benchmark::State& state) {
    PlayPresses(true).Run(state);
}
// Each play waits untimed for the set to stay, a tenth of a second: a fixed count of them.
BENCHMARK(BM_PlayPress1000_Trelmo)->Unit(benchmark::kMicrosecond)->Iterations(60);

// The key at once after a change, before the sound could be made ahead: it is made at the key.
static void BM_PlayPressAtOnce1000_Trelmo(benchmark::State& state) {
    PlayPresses(false).Run(state);
}
BENCHMARK(BM_PlayPressAtOnce1000_Trelmo)->Unit(benchmark::kMicrosecond)->Iterations(60);

// A window's first play: the output made, the client library's connection and the stream
// made, and the first piece of 1000 points' sound on the server. Once for each window; the
// plays after it take the time above.
static void BM_FirstPlayOfAWindow(benchmark::State& state) {
    PointList points;
    for (int i = 0; i < 1000; ++i) points.push_back({i % 100, (i / 100) * 10 + (i * 7) % 10});
    const SoundSamples sound =
        std::make_shared<const std::vector<std::int16_t>>(RenderSetSound(points, std::nullopt));
    for (auto _ : state) {
        std::unique_ptr<SoundOutput> output = SystemSoundOutput();
        if (!output->Play(sound)) state.SkipWithError("no sound device");
        state.PauseTiming();
        output.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayOfAWindow)->Unit(benchmark::kMicrosecond)->Iterations(30);

static void BM_LeftPress_BareWidget(benchmark::State& state) {
    BareWidget bare;
    ShowMaximised(bare);
    const QRect box(1000, 1000, 4, 4);
    for (auto _ : state) {
        bare.repaint(box);
        SyncWithServer();
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeftPress_BareWidget)->Unit(benchmark::kMicrosecond)->MinTime(1);

static void BM_LeftPress_BareRetainedWidget(benchmark::State& state) {
    RetainedWidget bare;
    ShowMaximised(bare);
    const QRect box(1000, 1000, 4, 4);
    for (auto _ : state) {
        bare.Fill(box, Qt::blue);
        bare.repaint(box);
        SyncWithServer();
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeftPress_BareRetainedWidget)->Unit(benchmark::kMicrosecond)->MinTime(1);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TRELMO_WINDOW_BENCH_DISPLAY")) {
        // The harness: a private 4K display, and this program again on it.
        QCoreApplication application(argc, argv);
        XSession session(QSize(3840, 2160));
        SoundServer sound;
        if (!sound.Running()) return 1;
        QProcess& run =
            session.Launch(QCoreApplication::applicationFilePath(), application.arguments().mid(1),
                           {"TRELMO_WINDOW_BENCH_DISPLAY=1", sound.EnvironmentEntry()});
        run.waitForFinished(-1);
        return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : 1;
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
