#include "app/window/plot_widget.h"

#include <QAccessibleWidget>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "app/window/announcements.h"
#include "app/window/host.h"
#include "app/window/touch_gestures.h"
#include "document/grid_cursor.h"
#include "program/translation.h"

namespace {

// What the plot has to say to a screen reader goes out through this hidden child: Orca 43
// speaks a Notification object that is shown, where it ignores Qt 6.4's name and
// description changes (sent without their new text) on any object.
class Announcer : public QWidget {
  public:
    explicit Announcer(QWidget* plot) : QWidget(plot) {
        setObjectName(QStringLiteral("PlotAnnouncer"));
        hide();
    }
};

// Qt's widgets take their accessible role from their interface only, so the plot gets one
// of its own that presents it as a chart rather than as a bare client area, and its
// announcer one that presents it as a notification.
QAccessibleInterface* PlotInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(PlotWidget::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    }
    if (className == QLatin1String("QWidget") &&
        object->objectName() == QLatin1String("PlotAnnouncer")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

// The devices whose touches the plot reads itself: a touchpad's fingers move the pointer.
bool IsTouchScreen(const QInputDevice* device) {
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

}  // namespace

PlotWidget::PlotWidget(QWidget* form, PlotDocument& document, Host& host)
    : QWidget(form), document_(document), host_(host) {
    static const bool factoryInstalled = (QAccessible::installFactory(PlotInterface), true);
    (void)factoryInstalled;
    // The picture paints every pixel and keeps its origin on resize.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    // Until the first layout there is nothing to edit, so nothing to focus.
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    setAccessibleName(Trelmo::tr("Scatter plot"));
    // Where a desktop user looks for a control's keys (Shift+F1), and a screen reader's help.
    setWhatsThis(PlotKeysText(host_.Keys()));
    announcer_ = new Announcer(this);
    setAttribute(Qt::WA_AcceptTouchEvents);
    gestures_ = new TouchGestures(this);
    connect(gestures_, &TouchGestures::Tapped, this,
            [this](QPointF at) { PressAt(TMouseButton::mbLeft, at); });
    connect(gestures_, &TouchGestures::LongPressed, this,
            [this](QPointF at) { PressAt(TMouseButton::mbRight, at); });
    connect(gestures_, &TouchGestures::TwoFingerTapped, this, &PlotWidget::TwoFingerTapped);
    connect(gestures_, &TouchGestures::ThreeFingerTapped, this, &PlotWidget::ThreeFingerTapped);
    connect(&document_, &PlotDocument::Changed, this, &PlotWidget::ShowChange);
    Describe(0, {});
    setGeometry(form->rect());
    lower();
}

void PlotWidget::Fill(const QRect& clientArea) {
    setGeometry(clientArea);
    SyncCanvas();
}

void PlotWidget::SyncCanvas() {
    document_.FollowClientSize(width(), height(), devicePixelRatioF());
}

void PlotWidget::ShowChange(const PlotChange& change) {
    if (change.area.isEmpty()) return;
    // Calc's picture is painted within the click, so that it goes out with the frame the
    // button's release asks for: a browser page would otherwise show it one whole frame
    // later. Every other change waits for the next frame with the rest: a press repaints a
    // marker's box, never more.
    if (change.what == PlotChange::What::Calculated) {
        repaint(change.area);
    } else {
        update(change.area);
    }
}

void PlotWidget::ShowCursor() {
    // Reachable with Tab after the buttons, and by a click.
    setFocusPolicy(Qt::StrongFocus);
    update();
}

void PlotWidget::MoveCursor(Point p) {
    if (p == cursor_) return;
    UpdateCursorArea();
    cursor_ = p;
    UpdateCursorArea();
}

void PlotWidget::AddAt(Point p) {
    MoveCursor(p);
    emit AddAtCursor(cursor_);
}

void PlotWidget::DeleteAt(Point p) {
    MoveCursor(p);
    emit DeleteAtCursor(cursor_);
}

void PlotWidget::UpdateCursorArea() {
    if (document_.LaidOut()) update(GridCursorBox(document_.Geometry(), cursor_));
}

void PlotWidget::Describe(std::int32_t pointCount, const std::string& caption) {
    QString text = PointCountText(pointCount);
    if (!caption.empty()) text += QStringLiteral(". ") + QString::fromStdString(caption);
    // Qt announces every setting as QAccessible::DescriptionChanged, also an unchanged one.
    if (text == accessibleDescription()) return;
    setAccessibleDescription(text);
    emit DescriptionChanged();
}

bool PlotWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (!isEnabled() || !IsTouchScreen(touch->device())) break;
            gestures_->Take(*touch);
            // Taken, so Qt makes no mouse press of it.
            touch->accept();
            return true;
        }
        default:
            break;
    }
    return QWidget::event(event);
}

void PlotWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) Picture().CopyTo(painter, r);
    if (document_.LaidOut() && hasFocus()) DrawGridCursor(painter, document_.Geometry(), cursor_);
}

void PlotWidget::resizeEvent(QResizeEvent* event) {
    SyncCanvas();
    QWidget::resizeEvent(event);
}

void PlotWidget::showEvent(QShowEvent* event) {
    SyncCanvas();
    QWidget::showEvent(event);
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
    // The plot reads a touch screen's touches itself (event()). Some systems also press the
    // mouse for them (Windows does, and presses the right button after a long press), which
    // must not edit a second time.
    if (IsTouchScreen(event->pointingDevice())) return;
    TMouseButton button;
    switch (event->button()) {
        case Qt::LeftButton:
            button = TMouseButton::mbLeft;
            break;
        case Qt::RightButton:
            button = TMouseButton::mbRight;
            break;
        case Qt::MiddleButton:
            button = TMouseButton::mbMiddle;
            break;
        default:
            return;
    }
    PressAt(button, event->position());
}

void PlotWidget::PressAt(TMouseButton button, QPointF at) {
    emit Pressed(button, int(std::floor(at.x())), int(std::floor(at.y())));
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void PlotWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (host_.DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void PlotWidget::dropEvent(QDropEvent* event) {
    const auto file = host_.DroppedFile(event->mimeData());
    if (!file) return;
    event->acceptProposedAction();
    emit FileDropped(*file);
}

void PlotWidget::keyPressEvent(QKeyEvent* event) {
    if (!document_.LaidOut()) return QWidget::keyPressEvent(event);
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    Point p = cursor_;
    switch (event->key()) {
        case Qt::Key_Left:
            p.X -= step;
            break;
        case Qt::Key_Right:
            p.X += step;
            break;
        case Qt::Key_Up:
            p.Y += step;
            break;
        case Qt::Key_Down:
            p.Y -= step;
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit AddAtCursor(cursor_);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            emit DeleteAtCursor(cursor_);
            return;
        default:
            return QWidget::keyPressEvent(event);
    }
    MoveCursor({std::clamp(p.X, 0, kSquareSide), std::clamp(p.Y, 0, kSquareSide)});
    emit CursorMoved(cursor_);
}

void PlotWidget::focusInEvent(QFocusEvent* event) {
    UpdateCursorArea();
    QWidget::focusInEvent(event);
}

void PlotWidget::focusOutEvent(QFocusEvent* event) {
    UpdateCursorArea();
    QWidget::focusOutEvent(event);
}

void PlotWidget::Announce(const QString& text) {
    lastAnnouncement_ = text;
    announcer_->setAccessibleName(text);
    // Shown again each time, also with the same text: each announcement is heard.
    QAccessibleEvent shown(announcer_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    host_.Say(text);
}
