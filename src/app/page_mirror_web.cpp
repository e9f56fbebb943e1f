// The window's controls mirrored in the page's HTML (index.html, #trelmo-mirror), since the
// window's canvas is hidden from screen readers and Qt's own accessibility for the page
// stays off (scripts/qt-web-no-a11y-button.patch): a button for each
// of the window's, named and disabled as it is, and the plot as one application element
// with its accessible name and description. The mirror follows the window's focus, and a
// screen reader that moves to or activates a mirror element moves the window's focus there
// or presses that button.
#include "app/page_mirror.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTimer>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/plot_widget.h"

namespace {

TForm1* mirrored = nullptr;

// The window's controls under the mirror's names for them, in the window's Tab order.
std::vector<std::pair<QString, QWidget*>> Controls() {
    if (!mirrored) return {};
    TForm1& f = *mirrored;
    return {{"GO", f.GOButton},   {"Exit", f.ExitButton}, {"Clear", f.ClearButton},
            {"Read", f.RdButton}, {"Store", f.WrButton},  {"Calc", f.CalcButton},
            {"plot", f.Plot}};
}

QWidget* ControlNamed(const std::string& id) {
    for (const auto& [name, widget] : Controls()) {
        if (name.toStdString() == id) return widget;
    }
    return nullptr;
}

void Mirror() {
    QJsonArray controls;
    QString focus;
    for (const auto& [name, widget] : Controls()) {
        QJsonObject control{
            {"id", name}, {"disabled", !widget->isEnabled()}, {"hidden", !widget->isVisible()}};
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            control.insert("name", button->text());
        } else {
            control.insert("name", widget->accessibleName());
        }
        control.insert("description", widget->accessibleDescription());
        control.insert("help", widget->whatsThis());
        controls.append(control);
        if (widget->hasFocus()) focus = name;
    }
    const QJsonObject state{{"controls", controls}, {"focus", focus}};
    const emscripten::val page = emscripten::val::global("window");
    if (page["trelmoMirror"].typeOf().as<std::string>() != "function") return;
    page.call<void>("trelmoMirror", emscripten::val(QJsonDocument(state).toJson().toStdString()));
}

// Changes come in bursts (a click disables and enables, moves the focus, describes the
// plot anew): the mirror follows once the burst is over. With Qt's accessibility off there
// are no accessibility events, so the plot says itself when its description changes.
class MirrorFollower : public QObject {
  public:
    using QObject::QObject;
    void Soon() {
        if (std::exchange(pending_, true)) return;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            Mirror();
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::EnabledChange:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::FocusIn:
                Soon();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool pending_ = false;
};

MirrorFollower* follower = nullptr;

// A screen reader activated a mirror button: the window's button is pressed, as a click
// on it would press it, if the window's button can be pressed now.
void PressControl(const std::string& id) {
    auto* button = qobject_cast<QPushButton*>(ControlNamed(id));
    if (button && button->isEnabled() && button->isVisible()) button->click();
}

// A screen reader moved to a mirror element: the window's focus goes there.
void FocusControl(const std::string& id) {
    QWidget* widget = ControlNamed(id);
    if (widget && widget->isEnabled() && widget->isVisible() && !widget->hasFocus()) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

EMSCRIPTEN_BINDINGS(trelmo_mirror) {
    emscripten::function("trelmoPressControl", &PressControl);
    emscripten::function("trelmoFocusControl", &FocusControl);
}

}  // namespace

void MirrorInPage(TForm1& form) {
    mirrored = &form;
    follower = new MirrorFollower(&form);
    for (const auto& [name, widget] : Controls()) widget->installEventFilter(follower);
    QObject::connect(form.Plot, &PlotWidget::DescriptionChanged, follower,
                     [] { follower->Soon(); });
    follower->Soon();
}
