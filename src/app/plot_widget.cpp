#include "app/plot_widget.h"

#include <QAccessibleWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "app/dropped_file.h"

namespace {

// Qt's widgets take their accessible role from their interface only, so the plot gets one
// of its own that presents it as a chart rather than as a bare client area.
QAccessibleInterface* PlotInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(PlotWidget::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
}

}  // namespace

PlotWidget::PlotWidget(QWidget* form) : QWidget(form) {
    static const bool factoryInstalled = (QAccessible::installFactory(PlotInterface), true);
    (void)factoryInstalled;
    // The picture paints every pixel and keeps its origin on resize.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    // Reachable with Tab after the buttons, so that a screen reader can read it out.
    setFocusPolicy(Qt::TabFocus);
    setAcceptDrops(true);
    setAccessibleName(QStringLiteral("Scatter plot"));
    Describe(0, {});
    setGeometry(form->rect());
    lower();
}

void PlotWidget::SyncCanvas() {
    canvas_.SetDevicePixelRatio(devicePixelRatioF());
    canvas_.SetClientSize(width(), height());
}

void PlotWidget::ShowDrawing() {
    const QRect dirty = canvas_.TakeDirtyRect();
    if (!dirty.isEmpty()) update(dirty);
}

void PlotWidget::Describe(std::int32_t pointCount, const std::string& caption) {
    QString text =
        pointCount == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(pointCount);
    if (!caption.empty()) text += QStringLiteral(". ") + QString::fromStdString(caption);
    // Qt announces every setting as QAccessible::DescriptionChanged, also an unchanged one.
    if (text != accessibleDescription()) setAccessibleDescription(text);
}

void PlotWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) canvas_.Show(painter, r);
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
    // The pixel under the pointer, also on screens scaled by a fraction.
    emit Pressed(button, int(std::floor(event->position().x())),
                 int(std::floor(event->position().y())));
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void PlotWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedLocalFile(event->mimeData())) event->acceptProposedAction();
}

void PlotWidget::dropEvent(QDropEvent* event) {
    const auto fileName = DroppedLocalFile(event->mimeData());
    if (!fileName) return;
    event->acceptProposedAction();
    emit FileDropped(*fileName);
}
