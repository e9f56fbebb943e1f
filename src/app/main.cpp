// The program entry: the application object, the one window, the message loop.
#include <QApplication>

#include "app/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
