// The program entry: the application object, the one window, the message loop.
#include <QApplication>

#include "app/form1.h"
#include "app/qt_translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallQtTranslations(application);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
