// A Linux name that is not UTF-8, chosen in the real file dialog.
#include <gtest/gtest.h>

#include <QFile>

#include "app/desktop/dialog_file_chooser.h"
#include "support/file_dialog_probe.h"
#include "support/temp_folder.h"

TEST(DialogFileChooser, AFileWhoseNameIsNotUtf8IsChosenByItsExactBytes) {
    QWidget parent;
    DialogFileChooser chooser{&parent};
    TempFolder folder;
    const std::string path = folder / "caf\xe9.txt";
    WriteBytes(path, "0\r\n");
    // The dialog lists the name as Qt decodes it, with U+FFFD for the byte 0xE9.
    const QString listed = QFile::decodeName(QByteArray::fromStdString(path));
    EXPECT_EQ(VisitFileDialog(chooser, "Input File", FileDialogPurpose::Open, listed).chosen, path);
}
