// The real file dialog that Store and Read show, worked through its own buttons.
#include <gtest/gtest.h>

#include <QDir>

#include "app/desktop/dialog_file_chooser.h"
#include "support/file_dialog_probe.h"
#include "support/temp_folder.h"

namespace {

struct PurposeCase {
    FileDialogPurpose purpose;
    const char* acceptText;
};

class DialogPurposeTest : public ::testing::TestWithParam<PurposeCase> {
  protected:
    QWidget parent;
    DialogFileChooser chooser{&parent};
    TempFolder folder;
};

}  // namespace

TEST_P(DialogPurposeTest, AcceptButtonNamesThePurposeAndAnyNameIsTakenWithoutAQuestion) {
    WriteBytes(folder / "existing.txt", "1\r\n2   3\r\n");
    for (const std::string name : {"existing.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        const FileDialogVisit visit = VisitFileDialog(chooser, "Title", GetParam().purpose,
                                                      QString::fromStdString(folder / name));
        EXPECT_EQ(visit.acceptText, GetParam().acceptText);
        EXPECT_FALSE(visit.askedAQuestion);
        EXPECT_EQ(visit.chosen, folder / name);
    }
    // Choosing touched no file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"existing.txt"});
    EXPECT_EQ(ReadBytes(folder / "existing.txt"), "1\r\n2   3\r\n");
}

INSTANTIATE_TEST_SUITE_P(StoreAndRead, DialogPurposeTest,
                         ::testing::Values(PurposeCase{FileDialogPurpose::Save, "&Save"},
                                           PurposeCase{FileDialogPurpose::Open, "&Open"}),
                         [](const auto& info) {
                             return std::string(
                                 info.param.purpose == FileDialogPurpose::Save ? "Save" : "Open");
                         });

namespace {

// The name the dialog offers, which it is then cancelled with (choosing nothing), in the
// system's own form: Qt writes a name with "/" on every system.
QString OfferedName(DialogFileChooser& chooser, const std::string& title,
                    FileDialogPurpose purpose) {
    QString offered;
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    EXPECT_EQ(chooser.Execute(title, purpose), std::nullopt);
    return QDir::toNativeSeparators(offered);
}

}  // namespace

TEST(DialogFileChooser, OffersTheNameChosenLastWhateverThePurposeAndCancelChoosesNothing) {
    QWidget parent;
    DialogFileChooser chooser{&parent};
    TempFolder folder;
    const QString path = QString::fromStdString(folder / "points.txt");
    ASSERT_EQ(VisitFileDialog(chooser, "Output File", FileDialogPurpose::Save, path).chosen,
              path.toStdString());
    // Accepting without typing takes the offered name.
    EXPECT_EQ(OfferedName(chooser, "Input File", FileDialogPurpose::Open), path);
}

TEST(DialogFileChooser, AfterASpreadsheetsFileStoreOffersItsNameAsAPointFile) {
    QWidget parent;
    DialogFileChooser chooser{&parent};
    TempFolder folder;
    const QString csv = QString::fromStdString(folder / "class.csv");
    ASSERT_EQ(VisitFileDialog(chooser, "Input File", FileDialogPurpose::Open, csv).chosen,
              csv.toStdString());
    // Store writes a point file: it never offers to write one over the spreadsheet's file.
    EXPECT_EQ(OfferedName(chooser, "Output File", FileDialogPurpose::Save),
              QString::fromStdString(folder / "class.txt"));
}
