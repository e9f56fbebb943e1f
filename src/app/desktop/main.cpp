// The program entry: the command line, the application object, the one window, the
// message loop.
#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "app/desktop/command_line.h"
#include "app/desktop/desktop_host.h"
#include "app/desktop/qt_translations.h"
#include "app/desktop/show_when_heard.h"
#include "app/desktop/start_file.h"
#include "app/window/built_in_icon.h"
#include "app/window/form1.h"
#include "program/translation.h"
#include "version.h"

namespace {

// Ends the program when its window is closed (Exit, the title bar, the desktop's session),
// before Qt hides the window. Hiding destroys the window's Wayland surface, and Qt 6.4's
// Wayland client then destroys a pending frame callback on this thread while its frame
// thread may be destroying the same one, which aborts in libwayland ("wl_proxy_unref:
// Assertion 'proxy->refcount > 0'"); the compositor drops the surfaces of a client that has
// gone. Nothing is left to do at a close: Store has written before it returns, and a Read
// in the background only reads. Its teardown is also where Qt 6.4's Wayland client can
// deadlock (QWaylandDisplay waits for its event thread, which waits in
// wl_display_read_events), so no destructor runs.
class EndAtClose : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            std::fflush(nullptr);
            std::_Exit(EXIT_SUCCESS);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    // --help, --version and usage errors need no display, so no GUI application yet.
    const CommandLine command = ParseCommandLine(argc, argv);
    if (!command.Run) return FinishWithoutWindow(command);

    // Qt 6.4 joins the accessibility bus only when a screen reader already runs at start:
    // one started later would never find the window. Being on it adds little to start-up
    // where no screen reader listens (bench/startup_bench).
    if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    QApplication application(argc, argv);
    const QString appId = QString::fromUtf8(kTrelmoAppId.data(), kTrelmoAppId.size());
    // Lets the desktop match the window to its menu entry (the Wayland app id).
    QGuiApplication::setDesktopFileName(appId);
    QApplication::setWindowIcon(BuiltInIcon());
    InstallQtTranslations(application);
    InstallTrelmoTranslation(QLocale::system().uiLanguages());
    TForm1 Form1(std::make_unique<DesktopHost>());
    EndAtClose endAtClose;
    Form1.installEventFilter(&endAtClose);
    ShowWhenHeard(Form1, [&] {
        if (!command.File.isEmpty()) ReadFileAtStart(Form1, command.File);
    });
    const int status = application.exec();
    // The window was not closed (the session ended the loop): end as a close would.
    std::fflush(nullptr);
    std::_Exit(status);
}
