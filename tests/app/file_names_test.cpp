// File names that are not valid UTF-8 keep their bytes on their way through Qt.
#include "app/desktop/file_names.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QUrl>

#include "app/desktop/command_line.h"
#include "support/temp_folder.h"

namespace {

const std::string kLatin1Name = "caf\xe9.txt";

TEST(FileNames, ArgumentBytesComeBackExactly) {
    const std::string cases[] = {
        "points.txt",
        "café.txt",
        kLatin1Name,
        "\xff\xfe",
        "a\x80z",
        "\xe9t\xe9/caf\xc3\xa9",
        // Looks like an escape, but is valid UTF-8 of its own (U+DCE9 encoded is invalid).
        "\xed\xb3\xa9",
        "",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(BytesOfName(NameFromBytes(bytes)), bytes);
    }
    EXPECT_EQ(NameFromBytes("café.txt"), QStringLiteral("café.txt"));
}

TEST(FileNames, TheCommandLineKeepsALatin1FileName) {
    char program[] = "trelmo";
    std::string name = kLatin1Name;
    char* argv[] = {program, name.data(), nullptr};
    const CommandLine command = ParseCommandLine(2, argv);
    ASSERT_TRUE(command.Run);
    EXPECT_EQ(BytesOfName(command.File), kLatin1Name);
}

TEST(FileNames, ANameAsQtShowsItFindsTheFileWithItsExactBytes) {
    TempFolder folder;
    ASSERT_EQ(::mkdir((folder / "\xe9t\xe9").c_str(), 0755), 0);
    const std::string path = folder / ("\xe9t\xe9/" + kLatin1Name);
    WriteBytes(path, "0\r\n");
    // Qt shows each byte that is not UTF-8 as U+FFFD.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(LocalFileBytes(shown), path);
    // A valid name and a name that matches nothing stay as they are.
    EXPECT_EQ(LocalFileBytes(QString::fromStdString(folder / "new.txt")), folder / "new.txt");
    const QString missing = QString::fromStdString(folder / "x") + QChar::ReplacementCharacter;
    EXPECT_EQ(LocalFileBytes(missing), missing.toStdString());
}

TEST(FileNames, AFileUrlGivesThePathsBytes) {
    EXPECT_EQ(LocalFileBytes(QUrl::fromEncoded("file:///tmp/caf%E9.txt")), "/tmp/" + kLatin1Name);
    EXPECT_EQ(LocalFileBytes(QUrl::fromLocalFile("/tmp/café 1.txt")), "/tmp/café 1.txt");
}

}  // namespace
