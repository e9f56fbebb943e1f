/*
 * Runs ParseCommandLine over tables of argument lists and checks the CommandLine that comes back.
 * Run tells whether the window is to start. When it is false, Text holds what to print and
 * ExitStatus the status to end with: 0 for help and version, kUsageErrorStatus for arguments that
 * are refused. The lists here hold no program name, since the overload that takes argc and argv
 * skips it.
 */
#include "app/desktop/command_line.h"

#include <gtest/gtest.h>

#include <string>

#include "version.h"

namespace {

QString Joined(const QStringList& args) {
    return args.join(' ');
}

TEST(CommandLine, QtOptionsAndNoArgumentsStartTheWindow) {
    const QStringList cases[] = {
        {},
        {"-style", "fusion"},
        {"-style=fusion"},
        {"--style", "fusion"},
        {"-platform", "offscreen"},
        {"-display", ":1", "-geometry", "400x300+0+0"},
        {"-reverse"},
        {"-session", "1234abcd"},
        {"-stylesheet", "a.qss", "-widgetcount", "-name", "trelmo-test"},
    };
    for (const QStringList& args : cases) {
        // The joined arguments name the row in a failure, as every row shares the same checks.
        SCOPED_TRACE(Joined(args).toStdString());
        const CommandLine command = ParseCommandLine(args);
        EXPECT_TRUE(command.Run);
        EXPECT_EQ(command.Text, "");
    }
}

TEST(CommandLine, OneFileIsReadAtStart) {
    struct Case {
        QStringList Args;
        QString File;
    };
    // An option's value must not be taken for the file: in "-style fusion points.txt" the word
    // fusion belongs to -style, so File is points.txt. With no file given, File is empty and the
    // window still starts.
    const Case cases[] = {
        {{}, ""},
        {{"points.txt"}, "points.txt"},
        {{"/home/ユーザー/点.txt"}, "/home/ユーザー/点.txt"},
        {{"-style", "fusion", "points.txt"}, "points.txt"},
        {{"points.txt", "-platform", "offscreen"}, "points.txt"},
        // After "--" a name that looks like an option is a file.
        {{"--", "--help"}, "--help"},
        {{"-"}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.Args).toStdString());
        const CommandLine command = ParseCommandLine(c.Args);
        EXPECT_TRUE(command.Run);
        EXPECT_EQ(command.File.toStdString(), c.File.toStdString());
    }
}

TEST(CommandLine, HelpAndVersionPrintAndSucceedWhateverElseIsGiven) {
    // Built from kTrelmoVersion, so a new version number needs no change here. The newline is part
    // of the text, which is compared whole.
    const std::string version = "trelmo " + std::string(kTrelmoVersion) + "\n";
    struct Case {
        QStringList Args;
        std::string Expected;  // the whole text, or for help a part of it
        bool Help;
    };
    const Case cases[] = {
        {{"--version"}, version, false},
        {{"-v"}, version, false},
        {{"-style", "fusion", "--version"}, version, false},
        {{"--help"}, "Usage: trelmo [options] [file]", true},
        {{"points.txt", "--help"}, "A point file to read at start", true},
        {{"-h"}, "-v, --version", true},
        {{"-platform", "offscreen", "--help"}, "Qt's own options", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.Args).toStdString());
        const CommandLine command = ParseCommandLine(c.Args);
        EXPECT_FALSE(command.Run);
        EXPECT_EQ(command.ExitStatus, 0);
        if (c.Help) {
            EXPECT_NE(command.Text.find(c.Expected), std::string::npos) << command.Text;
            // Qt's options are let through, not offered as trelmo's own.
            EXPECT_EQ(command.Text.find("-stylesheet"), std::string::npos) << command.Text;
        } else {
            EXPECT_EQ(command.Text, c.Expected);
        }
    }
}

TEST(CommandLine, UnknownOptionsAndArgumentsAreUsageErrors) {
    struct Case {
        QStringList Args;
        std::string Named;  // what the message must point at
    };
    // Short options are not split or joined to a value: "-hv" is not -h with -v, and
    // "-stylefusion" is not -style with fusion. Of two files the message names the second. The
    // last row shows that an unknown option outranks --help.
    const Case cases[] = {
        {{"--bogus"}, "bogus"},
        {{"-x"}, "'x'"},
        {{"-stylefusion"}, "stylefusion"},
        {{"-hv"}, "hv"},
        {{"-style"}, "style"},
        {{"a.txt", "b.txt"}, "'b.txt'"},
        {{"a.txt", "-style", "fusion", "b.txt"}, "'b.txt'"},
        {{"--", "a.txt", "--help"}, "'--help'"},
        {{"-reverse", "--bogus", "--help"}, "bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.Args).toStdString());
        const CommandLine command = ParseCommandLine(c.Args);
        EXPECT_FALSE(command.Run);
        EXPECT_EQ(command.ExitStatus, kUsageErrorStatus);
        EXPECT_TRUE(command.Text.starts_with("trelmo: ")) << command.Text;
        EXPECT_NE(command.Text.find(c.Named), std::string::npos) << command.Text;
        // Whatever the mistake, the message also tells how to get the help.
        EXPECT_NE(command.Text.find("trelmo --help"), std::string::npos) << command.Text;
    }
}

}  // namespace
