// The front's own decision that numbers use ".", held to Qt's QLocale::system() for each
// environment: whenever the front claims ".", Qt must say "." too.
#include "stats/c_locale_numbers.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <map>
#include <string>

namespace {

// Variables holds all the locale settings of a case. A false FrontClaimsDot says only that the
// decision is left to Qt, not that Qt writes a comma: en_US.UTF-8 is such a row, although its
// numbers use ".".
struct LocaleCase {
    std::map<std::string, std::string> Variables;  // unset when not named
    bool FrontClaimsDot;
};

// QLocale::system() is decided once per process, so each case starts the probe anew.
std::string QtDecimalSymbol(const std::map<std::string, std::string>& variables) {
    // Starts empty, so a LANG or LC_ALL of the test's own process cannot reach the probe and
    // decide in place of the case.
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    for (const auto& [name, value] : variables) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(SYSTEM_DECIMAL_PROBE_EXE), {});
    // The text for a failure equals neither "." nor ",", so a probe that does not start, runs over
    // a minute or exits with an error fails the caller's comparison.
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) return "(probe failed)";
    return probe.readAllStandardOutput().toStdString();
}

// TableEnvironment is a plain function and carries no state, so its table is set here before each
// call and must outlive that call.
const std::map<std::string, std::string>* current = nullptr;

// Answers as getenv does: null for a variable that is not set, but "" for one set to nothing, as
// in the rows with an empty LC_ALL.
const char* TableEnvironment(const char* name) {
    const auto found = current->find(name);
    return found == current->end() ? nullptr : found->second.c_str();
}

TEST(CLocaleNumbers, ClaimsDotOnlyWhereQtWritesDot) {
    const LocaleCase cases[] = {
        {{}, true},
        {{{"LANG", ""}}, true},
        {{{"LANG", "C"}}, true},
        {{{"LANG", "POSIX"}}, true},
        {{{"LANG", "C.UTF-8"}}, true},
        {{{"LANG", "C.utf8"}}, true},
        {{{"LC_ALL", "C"}}, true},
        {{{"LC_ALL", ""}, {"LC_NUMERIC", ""}, {"LANG", "C"}}, true},
        {{{"LANG", "en_US.UTF-8"}}, false},
        {{{"LANG", "de_DE.UTF-8"}}, false},
        {{{"LANG", "fr_FR@euro"}}, false},
        {{{"LANG", "ja_JP.UTF-8"}}, false},
        {{{"LANG", "nonsense"}}, false},
        {{{"LANG", "POSIX.UTF-8"}}, false},
        {{{"LANG", "c"}}, false},
        {{{"LANG", "C.ISO-8859-1"}}, false},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "C"}}, false},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, true},
        {{{"LC_ALL", "POSIX"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, true},
        {{{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, false},
        {{{"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "C"}}, false},
        {{{"LC_NUMERIC", "C"}, {"LANG", "de_DE.UTF-8"}}, true},
        {{{"LC_NUMERIC", ""}, {"LANG", "fr_FR.UTF-8"}}, false},
        {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "C"}}, true},
        {{{"LC_CTYPE", "de_DE.UTF-8"}}, true},
        {{{"LANGUAGE", "de"}}, true},
    };
    for (const LocaleCase& c : cases) {
        current = &c.Variables;
        std::string shown;
        for (const auto& [name, value] : c.Variables) shown += name + "=" + value + " ";
        // The rows expect the first non-empty one of LC_ALL, LC_NUMERIC and LANG to decide:
        // LC_ALL=C beats a German LANG, while an empty LC_ALL lets it through.
        const bool claimsDot = NumbersCertainlyUseDot(NumericLocaleName(TableEnvironment));
        EXPECT_EQ(claimsDot, c.FrontClaimsDot) << shown;
        // Held in one direction only: where the front makes no claim, Qt is not asked.
        if (claimsDot) {
            EXPECT_EQ(QtDecimalSymbol(c.Variables), ".") << shown;
        }
    }
}

// The cases left to Qt include ones where "." would be wrong.
TEST(CLocaleNumbers, LeavesDecimalCommaLocalesToQt) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR@euro"}) {
        const std::map<std::string, std::string> variables{{"LC_NUMERIC", name}};
        current = &variables;
        EXPECT_FALSE(NumbersCertainlyUseDot(NumericLocaleName(TableEnvironment))) << name;
        EXPECT_EQ(QtDecimalSymbol(variables), ",") << name;
    }
}

}  // namespace
