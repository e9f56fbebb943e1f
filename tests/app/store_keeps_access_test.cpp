// Store through the window over a file that is shared through an ACL and tagged: who may
// read and write it, and its tags, are as they were.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "core/conversions.h"
#include "support/extended_attributes.h"
#include "support/shown_form.h"
#include "support/temp_folder.h"

namespace {

class StoreKeepsAccessTest : public ShownFormTest {};

TEST_F(StoreKeepsAccessTest, AStoreOverASharedFileKeepsItsAclAndItsTags) {
    TempFolder folder;
    const std::string why = WhyNoAclsOrUserAttributes(folder.Path());
    if (!why.empty()) GTEST_SKIP() << why;
    const std::string file = folder / "shared.txt";
    WriteBytes(file, "0\r\n");
    const auto acl = ShareWithAPupil(file);
    ASSERT_TRUE(acl.has_value());

    QTest::mouseClick(form.GOButton, Qt::LeftButton);
    const PlotGeometry& g = form.Geometry();
    QTest::mousePress(form.Plot, Qt::LeftButton, {},
                      QPoint(ToScreenX(g, 10) + 1, ToScreenY(g, 20) - 1));
    dialogs.answers.push_back(file);
    QTest::mouseClick(form.WrButton, Qt::LeftButton);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ReadBytes(file), "1\r\n10   20\r\n");
    EXPECT_EQ(AclOf(file), acl);
    EXPECT_EQ(AttributeOf(file, "user.lesson"), "week 3");
}

}  // namespace
