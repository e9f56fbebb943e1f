// The window's controls mirrored in the page's HTML (index.html, #trelmo-mirror), since the
// window's canvas is hidden from screen readers and Qt's own accessibility for the page
// stays off (scripts/qt-web-no-a11y-button.patch): a button for each
// of the window's, named and disabled as it is, and the plot as one application element
// with its accessible name and description. The mirror follows the window's focus, and a
// screen reader that moves to or activates a mirror element moves the window's focus there
// or presses that button.
// Since a screen reader's browse mode, and VoiceOver's touch, hand the plot no keys, the
// mirror also lets a point be entered by its numbers (two fields, an add and a delete
// button that act as Space and Delete at that grid position do) and holds the set as a
// table with its count and, after Calc, the result.
#include "app/web/page_mirror.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <utility>
#include <vector>

#include "app/window/form1.h"
#include "app/window/plot_widget.h"
#include "core/grid_coordinate.h"
#include "program/translation.h"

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

// Points are entered only where the plot takes them: after GO, while no Read runs.
bool EntryOpen() {
    return mirrored && !mirrored->GOButton->isVisible() && !mirrored->Reading() &&
           mirrored->Plot->isEnabled();
}

QJsonObject EntryTexts() {
    return {{"group", Trelmo::tr("Enter a point by its numbers")},
            {"x", Trelmo::tr("x")},
            {"xHint", Trelmo::tr("horizontal axis, a whole number from 0 to 100")},
            {"y", Trelmo::tr("y")},
            {"yHint", Trelmo::tr("vertical axis, a whole number from 0 to 100")},
            {"add", Trelmo::tr("Add point")},
            {"delete", Trelmo::tr("Delete point")},
            {"help", Trelmo::tr("Or enter a point by its numbers in the fields after the plot, "
                                "and read the points in the table after them.")}};
}

// The set as the table shows it, sent again only when it has changed: a thousand points
// are not rebuilt for every move of the focus.
PointList shownPoints;
bool pointsShown = false;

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
    // The play key as a button of the mirror's own, since a screen reader's browse mode
    // keeps single letters for itself: it works when the key does, after GO and while no
    // Read runs, as Calc does.
    controls.append(QJsonObject{{"id", "Play"},
                                {"name", Trelmo::tr("Play")},
                                {"disabled", !mirrored->CalcButton->isEnabled()},
                                {"hidden", !mirrored->CalcButton->isVisible()}});
    QJsonObject state{
        {"controls", controls},
        {"focus", focus},
        {"entry", QJsonObject{{"open", EntryOpen()}, {"texts", EntryTexts()}}},
        {"caption",
         Trelmo::tr("%1. %2").arg(Trelmo::tr("Points"),
                                  mirrored ? mirrored->Plot->accessibleDescription() : QString())}};
    const PointList points = mirrored ? PointsInUse(mirrored->Points()) : PointList();
    if (!pointsShown || points != shownPoints) {
        QJsonArray rows;
        for (const Point& p : points) rows.append(QJsonArray{p.X, p.Y});
        state.insert("points", rows);
        shownPoints = points;
        pointsShown = true;
    }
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
// on it would press it, if the window's button can be pressed now; Play presses P.
void PressControl(const std::string& id) {
    if (id == "Play" && mirrored) {
        // What the window's P does, through the window's own key.
        for (QShortcut* key : mirrored->findChildren<QShortcut*>()) {
            if (key->keys().contains(QKeySequence(Qt::Key_P))) emit key->activated();
        }
        return;
    }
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

// The fields' numbers, as typed, and the button a screen reader activated: the point goes
// in as Space or Delete there would put it; a number that is no grid coordinate is refused
// with the reason, changing nothing. What each field has to say (its error, or nothing),
// as JSON.
std::string EnterPoint(const std::string& xText, const std::string& yText, bool add) {
    const auto x = GridCoordinateOf(xText);
    const auto y = GridCoordinateOf(yText);
    const QString refused = Trelmo::tr("Enter a whole number from 0 to 100");
    const QJsonObject errors{{"x", x ? QString() : refused}, {"y", y ? QString() : refused}};
    if (x && y && EntryOpen()) {
        if (add) {
            mirrored->Plot->AddAt({*x, *y});
        } else {
            mirrored->Plot->DeleteAt({*x, *y});
        }
    }
    return QJsonDocument(errors).toJson(QJsonDocument::Compact).toStdString();
}

EMSCRIPTEN_BINDINGS(trelmo_mirror) {
    emscripten::function("trelmoPressControl", &PressControl);
    emscripten::function("trelmoFocusControl", &FocusControl);
    emscripten::function("trelmoEnterPoint", &EnterPoint);
}

}  // namespace

void MirrorInPage(TForm1& form) {
    mirrored = &form;
    follower = new MirrorFollower(&form);
    for (const auto& [name, widget] : Controls()) widget->installEventFilter(follower);
    QObject::connect(form.Plot, &PlotWidget::DescriptionChanged, follower,
                     [] { follower->Soon(); });
    // The table follows every change of the set, also one that keeps the count.
    QObject::connect(&form.Document(), &PlotDocument::Changed, follower, [] { follower->Soon(); });
    follower->Soon();
}
