// gtest entry for tests that need a Qt application (fonts, widgets) in a browser page: the
// page's own Qt platform, and the Japanese face the program builds in (web/), so that text
// is measured as the program measures it. The results go to the page's console.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/trelmo-pgothic.ttf"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
