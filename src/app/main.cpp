// The program entry: the command line, the application object, the one window, the
// message loop.
#include <QApplication>
#include <QIcon>

#include "app/command_line.h"
#include "app/form1.h"
#include "version.h"

int main(int argc, char* argv[]) {
    // --help, --version and usage errors need no display, so no GUI application yet.
    const CommandLine command = ParseCommandLine(argc, argv);
    if (!command.Run) return FinishWithoutWindow(command);

    QApplication application(argc, argv);
    const QString appId = QString::fromUtf8(kTrelmoAppId.data(), kTrelmoAppId.size());
    // Lets the desktop match the window to its menu entry (the Wayland app id).
    QGuiApplication::setDesktopFileName(appId);
    // The installed icon from the desktop's theme; the same picture built in otherwise.
    QApplication::setWindowIcon(QIcon::fromTheme(appId, QIcon(":/icons/" + appId + ".svg")));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
