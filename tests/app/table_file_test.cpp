// A spreadsheet's file read through Read, as a person opens one: a table by its name, and
// one that cannot be taken ends as any failed Read does, with the set empty.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "support/form_waits.h"
#include "support/point_sets.h"
#include "support/shown_form.h"
#include "support/temp_folder.h"

namespace {

class TableFileTest : public ShownFormTest {
  protected:
    void Read(const std::string& path) {
        dialogs.answers.push_back(path);
        QTest::mouseClick(form.RdButton, Qt::LeftButton);
        EXPECT_TRUE(WaitForReadEnd(form));
    }
    TempFolder folder;
};

}  // namespace

TEST_F(TableFileTest, ACsvOrTsvFileIsReadAsATableAndOneThatCannotBeTakenEmptiesTheSet) {
    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    WriteBytes(folder / "class.csv", "\xEF\xBB\xBF数学,理科\r\n62,70\r\n85,91\r\n");
    WriteBytes(folder / "class.TSV", "x\ty\n40\t38\n");
    WriteBytes(folder / "bad.csv", "x,y\n62,70\n85\n");
    Read(folder / "class.csv");
    EXPECT_EQ(EntriesOf(form.Points()), (Points{{62, 70}, {85, 91}}));
    Read(folder / "class.TSV");
    EXPECT_EQ(EntriesOf(form.Points()), (Points{{40, 38}}));
    EXPECT_TRUE(messages.empty());
    Read(folder / "bad.csv");
    EXPECT_EQ(EntriesOf(form.Points()), Points{});
    EXPECT_EQ(messages, std::vector<std::string>{"3 行目の値が 2 つではありません"});
}
