// The floor for a Qt Widgets program on this machine: an empty window of Trelmo's size,
// place and colour, with nothing else. The start-up benchmark measures both alike; with
// --maximized it fills the screen, as Trelmo does after GO.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.move(192, 107);
    window.resize(390, 237);
    if (application.arguments().contains(QStringLiteral("--maximized"))) {
        window.showMaximized();
    } else {
        window.show();
    }
    return application.exec();
}
