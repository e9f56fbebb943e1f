// The floor of the browser's budgets (web_budgets.py): the least a Qt page does for what a
// person waits for in Trelmo's page, built with the same Qt and linked the same way.
// It starts as Trelmo does: a window of Trelmo's size and place on the form colour whose
// one content is the prompt in a QLabel, in the face Trelmo's page builds in. A click fills
// the page with the window and clears it, as GO does; after that each click paints the
// whole client area anew with QPainter, every other one with a red line through its
// middle: the least a Calc, which redraws everything, needs to put a new picture on the
// page.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

class FloorWindow : public QWidget {
  public:
    explicit FloorWindow(const QFont& font) {
        setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        setPalette(palette);
        setAutoFillBackground(true);
        prompt_ = new QLabel(QStringLiteral("GOボタンをクリックして下さい"), this);
        prompt_->move(104, 56);
        prompt_->adjustSize();
        prompt_->resize(std::max(prompt_->width(), 196), 16);
        QPalette ink = prompt_->palette();
        ink.setColor(QPalette::WindowText, Qt::black);
        prompt_->setPalette(ink);
        move(192, 107);
        resize(390, 237);
    }

  protected:
    // A click, as a button takes it: on the release.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        if (!started_) {
            // GO's least: the window fills the page, as GO maximises Trelmo's.
            started_ = true;
            prompt_->hide();
            showMaximized();
        } else {
            lined_ = !lined_;
        }
        update();
    }

    void paintEvent(QPaintEvent*) override {
        if (!started_) return;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (lined_) {
            painter.setPen(Qt::red);
            painter.drawLine(0, height() - height() / 10, width(), height() / 10);
        }
    }

  private:
    QLabel* prompt_;
    bool started_ = false;
    bool lined_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Trelmo's form font: its page's one Japanese face at a 16-pixel em.
    const int face =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/trelmo-pgothic.ttf"));
    QFont font;
    font.setFamilies(QFontDatabase::applicationFontFamilies(face));
    font.setPixelSize(16);
    // The window outlives main: the page's event loop goes on after exec has returned.
    auto* window = new FloorWindow(font);
    window->setWindowTitle(QStringLiteral("Floor"));
    // Shown as Trelmo's page shows its window (main_web.cpp): frameless, not filling the page.
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->showNormal();
    return application.exec();
}
