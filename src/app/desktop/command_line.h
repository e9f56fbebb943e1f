#pragma once

#include <QStringList>
#include <string>

#include "program/program_texts.h"

// What trelmo's command line asks for: open the window, or print a text and end.
struct CommandLine {
    bool Run = true;
    // When not running: the exit status, and the text for standard output (status 0) or
    // standard error (a usage error, kUsageErrorStatus).
    int ExitStatus = 0;
    std::string Text;
    // When running: a point file to read at start, as Read reads it; empty for none. A name
    // that is not UTF-8 is escaped (app/file_names.h): BytesOfName gives its bytes.
    QString File;
};

// Reads the arguments after the program name. Qt's own options (-style, -platform,
// -display, ...) are accepted and left for QApplication, which applies them.
CommandLine ParseCommandLine(const QStringList& arguments);
CommandLine ParseCommandLine(int argc, char* argv[]);

// Prints the text of a command line that does not run the window (FinishWithText); its
// exit status.
int FinishWithoutWindow(const CommandLine& command);
