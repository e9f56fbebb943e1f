#include <QAccessible>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>
#include <chrono>
#include <utility>

#include "app/desktop/show_when_heard.h"

namespace {

// How long a busy accessibility bus may hold the window back.
constexpr std::chrono::milliseconds kDeadline(1500);

// Qt reaches screen readers through AT-SPI: it asks the session bus's launcher for the
// accessibility bus's address and joins that bus only when the answer comes, in the event
// loop. Whatever the window does before then (its activation above all, which is what
// makes a screen reader speak the title and the focused button) reaches nobody.
class ShowOnceOnTheBus : public QObject, public QAccessible::ActivationObserver {
  public:
    explicit ShowOnceOnTheBus(std::function<void()> show) : show_(std::move(show)) {
        QAccessible::installActivationObserver(this);
        QTimer::singleShot(kDeadline, this, &ShowOnceOnTheBus::Show);
    }
    ~ShowOnceOnTheBus() override { QAccessible::removeActivationObserver(this); }

    // Qt says it is active just before its bridge registers on the bus: show after that.
    void accessibilityActiveChanged(bool active) override {
        if (active) QMetaObject::invokeMethod(this, &ShowOnceOnTheBus::Show, Qt::QueuedConnection);
    }

  private:
    void Show() {
        if (!show_) return;
        std::exchange(show_, nullptr)();
        deleteLater();
    }

    std::function<void()> show_;
};

// Whether a launcher of the accessibility bus runs on the session bus: without one, Qt
// never joins and nothing would end the wait but the deadline.
bool AccessibilityBusLauncherRuns() {
    const QDBusConnection session = QDBusConnection::sessionBus();
    return session.isConnected() &&
           session.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
}

}  // namespace

void ShowWhenHeard(QWidget& window, std::function<void()> shown) {
    auto show = [&window, shown = std::move(shown)] {
        window.show();
        shown();
    };
    // The first question creates Qt's bridge, which sends its own question to the launcher.
    if (QAccessible::isActive() || !AccessibilityBusLauncherRuns()) {
        show();
        return;
    }
    new ShowOnceOnTheBus(std::move(show));
}
