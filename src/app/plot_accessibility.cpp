#include "app/plot_accessibility.h"

#include <QAccessibleWidget>
#include <QEvent>

namespace {

// Presents the plot as a chart rather than as a bare client area.
QAccessibleInterface* PlotInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(PlotAccessibility::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
}

}  // namespace

PlotAccessibility::PlotAccessibility(QWidget* form) : QWidget(form), form_(form) {
    static const bool factoryInstalled = (QAccessible::installFactory(PlotInterface), true);
    (void)factoryInstalled;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reachable with Tab after the buttons, so that a screen reader can read it out.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Scatter plot"));
    Describe(0, {});
    setGeometry(form->rect());
    lower();
    form->installEventFilter(this);
}

void PlotAccessibility::Describe(std::int32_t pointCount, const std::string& caption) {
    QString text =
        pointCount == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(pointCount);
    if (!caption.empty()) text += QStringLiteral(". ") + QString::fromStdString(caption);
    // Qt announces every setting as QAccessible::DescriptionChanged, also an unchanged one.
    if (text != accessibleDescription()) setAccessibleDescription(text);
}

bool PlotAccessibility::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ && event->type() == QEvent::Resize) setGeometry(form_->rect());
    return QWidget::eventFilter(watched, event);
}
