#include "app/desktop/show_when_heard.h"

// Windows' screen readers ask the window itself (UI Automation) whenever it is activated:
// there is nothing to wait for.
void ShowWhenHeard(QWidget& window, std::function<void()> shown) {
    window.show();
    shown();
}
