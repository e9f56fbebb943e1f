// The floor for a Qt Widgets program on this machine: an empty window of Trelmo's size,
// place and colour, with nothing else. The start-up benchmark measures both alike; with
// --maximized it fills the screen, as Trelmo does after GO; with --label it shows one line
// of Japanese text, so that it pays for finding and loading fonts as Trelmo's prompt does;
// with --retained it keeps its client area as a 32-bit image and paints from it, the least
// any window with a retained picture holds (the floor for Trelmo's memory).
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class RetainedWindow : public QWidget {
  public:
    explicit RetainedWindow(bool retained) : retained_(retained) {}

  protected:
    void resizeEvent(QResizeEvent* event) override {
        const QSize device = size() * devicePixelRatio();
        if (retained_ && picture_.size() != device) {
            picture_ = QImage(device, QImage::Format_RGB32);
            picture_.setDevicePixelRatio(devicePixelRatio());
            picture_.fill(QColor(0xF0, 0xF0, 0xF0));
        }
        QWidget::resizeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        if (!retained_) return;
        const QRectF area(event->rect());
        const qreal ratio = picture_.devicePixelRatio();
        QPainter(this).drawImage(area, picture_,
                                 QRectF(area.topLeft() * ratio, area.size() * ratio));
    }

  private:
    bool retained_;
    QImage picture_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    RetainedWindow window(application.arguments().contains(QStringLiteral("--retained")));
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
