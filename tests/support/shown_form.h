#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/window/form1.h"
#include "support/recorders.h"

// The window shown on the offscreen screen, with its error reports recorded and its file
// dialog answered from a script.
class ShownFormTest : public ::testing::Test {
  protected:
    ShownFormTest() : form(std::make_unique<RecordingHost>(&messages, &dialogs)) {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    std::vector<std::string> messages;
    ScriptedFileChooser::Script dialogs;
    TForm1 form;
};
