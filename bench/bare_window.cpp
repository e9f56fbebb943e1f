// The floor for a Qt Widgets program on this machine: an empty window of Trelmo's size,
// place and colour, with nothing else. The start-up benchmark measures both alike; with
// --maximized it fills the screen, as Trelmo does after GO; with --label it shows one line
// of Japanese text, so that it pays for finding and loading fonts as Trelmo's prompt does.
#include <QApplication>
#include <QLabel>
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
    if (application.arguments().contains(QStringLiteral("--label"))) {
        auto* label = new QLabel(QStringLiteral("GOボタンをクリックして下さい"), &window);
        label->move(104, 56);
    }
    if (application.arguments().contains(QStringLiteral("--maximized"))) {
        window.showMaximized();
    } else {
        window.show();
    }
    return application.exec();
}
