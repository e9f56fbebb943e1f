// The program entry: the command line, the application object, the one window, the
// message loop.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "app/built_in_icon.h"
#include "app/command_line.h"
#include "app/form1.h"
#include "app/qt_translations.h"
#include "app/start_file.h"
#include "program/translation.h"
#include "version.h"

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
    TForm1 Form1;
    Form1.show();
    if (!command.File.isEmpty()) ReadFileAtStart(Form1, command.File);
    const int status = application.exec();
    // The window is closed and everything it stores is on the disk. Qt 6.4's Wayland client
    // can deadlock while tearing down (QWaylandDisplay waits for its event thread, which
    // waits in wl_display_read_events, as it does at times under sway), so the program
    // ends here instead of in QApplication's destructor.
    std::fflush(nullptr);
    std::_Exit(status);
}
