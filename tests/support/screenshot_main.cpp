// Makes the README's screenshot through the same harness as the real-window tests: a
// private display, Trelmo started on it, GO, a dozen points clicked into the square, Calc,
// and the client area saved as a PNG.
#include <QCoreApplication>
#include <cstdio>

#include "support/image_pixels.h"
#include "support/running_trelmo.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "docs/screenshot.png";
    XSession x(QSize(1024, 700));
    RunningTrelmo trelmo(x);
    trelmo.GO();
    const auto square = RunningTrelmo::SquareFor(trelmo.ClientUnits());
    const QPoint points[] = {{8, 14},  {15, 22}, {21, 19}, {30, 35}, {36, 31}, {44, 50},
                             {52, 47}, {59, 62}, {66, 58}, {73, 75}, {81, 70}, {90, 88}};
    for (const QPoint& p : points) {
        trelmo.LeftClick(RunningTrelmo::PixelFor(square, p.x(), p.y()));
    }
    trelmo.Calc();
    // Calc's line and caption come onto the screen together.
    constexpr unsigned kRed = 0x0000FF;
    const QImage picture =
        trelmo.PictureUntil([](const QImage& shot) { return !PixelsOf(shot, kRed).empty(); });
    if (!picture.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(out));
    return 0;
}
