// Qt application objects made from arguments of the program's choosing: Qt sees those
// arguments, names the application after the first, takes its own options out, and can
// still read them after the caller's copies are gone.
#include "program/stand_in_application.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <string>

namespace {

// The arguments Qt has now, one per line, for a readable failure.
std::string QtArguments() {
    return QCoreApplication::arguments().join('\n').toStdString();
}

TEST(StandInApplication, QtSeesTheGivenArgumentsForAsLongAsTheApplicationLives) {
    std::string name = "trelmo-stand-in";
    std::string option = "--json";
    const StandInApplication<QCoreApplication> application({name.c_str(), option.c_str()});
    // The application keeps copies: overwriting the caller's changes nothing.
    name.assign(name.size(), 'x');
    option.assign(option.size(), 'y');
    EXPECT_EQ(QtArguments(), "trelmo-stand-in\n--json");
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "trelmo-stand-in");
}

TEST(StandInApplication, AGuiApplicationTakesItsPlatformFromTheArgumentsAndRemovesIt) {
    // Whatever the environment asks for, the arguments decide.
    const bool platformWasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "no-such-platform");
    {
        const StandInApplication<QGuiApplication> painting(
            {"trelmo-stats", "-platform", "offscreen", "points.txt"});
        EXPECT_EQ(QGuiApplication::platformName().toStdString(), "offscreen");
        EXPECT_EQ(QtArguments(), "trelmo-stats\npoints.txt");
    }
    if (platformWasSet) {
        qputenv("QT_QPA_PLATFORM", platform);
    } else {
        qunsetenv("QT_QPA_PLATFORM");
    }
    // One application at a time: the first is gone, so another can start.
    const StandInApplication<QCoreApplication> next({"trelmo"});
    EXPECT_EQ(QtArguments(), "trelmo");
}

}  // namespace
