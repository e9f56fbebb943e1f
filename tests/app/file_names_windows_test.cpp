// Windows names through Qt and back: whatever UTF-16 the system hands over, the core gets
// a name that opens the same file.
#include <gtest/gtest.h>

#include <QUrl>

#include "app/desktop/file_names.h"

namespace {

TEST(WindowsFileNames, EveryUtf16NameSurvivesTheTripThroughTheCore) {
    const QString names[] = {
        QStringLiteral("C:\\Users\\teacher\\class.txt"),  QStringLiteral("C:\\データ\\散布図.txt"),
        QString::fromUtf16(u"C:\\pairs\\\U0001F4C8.txt"),  // a surrogate pair
        QString::fromUtf16(u"lone \xDC80 trail.txt", 16),  // a trail surrogate alone
        QString::fromUtf16(u"lone \xD83D lead.txt", 15),   // a lead surrogate alone
    };
    for (const QString& name : names) {
        EXPECT_EQ(NameFromBytes(BytesOfName(name)), name) << name.toStdString();
    }
}

TEST(WindowsFileNames, AValidNameIsItsUtf8AndQtsNamesGetWindowsSeparators) {
    const QString name = QStringLiteral("C:/データ/散布図.txt");
    EXPECT_EQ(BytesOfName(name), name.toStdString());
    const std::string windowsName = "C:\\データ\\散布図.txt";
    EXPECT_EQ(LocalFileBytes(name), windowsName);
    EXPECT_EQ(LocalFileBytes(QUrl::fromLocalFile(name)), windowsName);
}

}  // namespace
