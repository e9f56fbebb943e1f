// main's argv as Linux hands it over. Windows programs read their wide command line
// instead, which the tests under Wine pass names in Japanese through.
#include <gtest/gtest.h>

#include "app/desktop/command_line.h"

namespace {

TEST(CommandLine, ArgumentsFromMainSkipTheProgramNameAndMayBeAbsent) {
    char program[] = "trelmo", version[] = "--version";
    char* withVersion[] = {program, version, nullptr};
    EXPECT_FALSE(ParseCommandLine(2, withVersion).Run);
    char* onlyName[] = {program, nullptr};
    EXPECT_TRUE(ParseCommandLine(1, onlyName).Run);
    char* none[] = {nullptr};
    EXPECT_TRUE(ParseCommandLine(0, none).Run);
}

}  // namespace
