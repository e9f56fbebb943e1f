// Copy and paste between Trelmo and a real office suite on the same X display, as a teacher
// moves a class's data: LibreOffice Calc takes the points copy as numbers in two columns and
// its own cells paste back into Trelmo; LibreOffice Writer takes the picture copy as a
// picture. LibreOffice runs with a profile of the test's own and is ended by its process id.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>

#include "support/running_trelmo.h"
#include "support/xclip.h"

namespace {

constexpr unsigned kBlue = 0xFF0000;

// One LibreOffice application (Calc or Writer) with a new document, in the session.
class RunningOffice {
  public:
    RunningOffice(XSession& x, const QString& profile, const QString& application,
                  const QString& title)
        : x_(x) {
        WriteProfile(profile);
        x_.Launch("soffice", {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(),
                              "--norestore", "--nologo", "--nolockcheck", application});
        // A new profile starts LibreOffice twice over, and the first start's window goes
        // away: the document's window is the one that takes the focus.
        XSession::WaitFor(
            [&] {
                const QString active = x_.Run("xdotool", {"getactivewindow"}).trimmed();
                if (!x_.Run("xdotool", {"getwindowname", active}).contains(title)) return false;
                window_ = active.toULong();
                return true;
            },
            90000);
        if (window_ == 0) return;
        pid_ = x_.Run("xdotool", {"getwindowpid", QString::number(window_)}).trimmed().toLongLong();
    }
    ~RunningOffice() {
        if (pid_ <= 0) return;
        ::kill(pid_t(pid_), SIGKILL);
        XSession::WaitFor([&] { return ::kill(pid_t(pid_), 0) != 0; }, 10000);
    }
    RunningOffice(const RunningOffice&) = delete;
    RunningOffice& operator=(const RunningOffice&) = delete;

    bool Ready() { return window_ != 0 && pid_ > 0 && ActiveWindow() == window_; }
    unsigned long ActiveWindow() {
        return x_.Run("xdotool", {"getactivewindow"}).trimmed().toULong();
    }

  private:
    // No first-start dialogs: no tip of the day, no "what's new", no recovery.
    static void WriteProfile(const QString& profile) {
        QDir().mkpath(profile + "/user");
        QFile settings(profile + "/user/registrymodifications.xcu");
        if (!settings.open(QIODevice::WriteOnly)) return;
        const char* const items[][3] = {
            {"/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false"},
            {"/org.openoffice.Office.Common/Misc", "FirstRun", "false"},
            {"/org.openoffice.Setup/Office", "ooSetupInstCompleted", "true"},
            {"/org.openoffice.Office.Common/Misc", "CrashReport", "false"},
        };
        settings.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
            "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n");
        for (const auto& item : items) {
            settings.write(QStringLiteral("<item oor:path=\"%1\"><prop oor:name=\"%2\" "
                                          "oor:op=\"fuse\"><value>%3</value></prop></item>\n")
                               .arg(item[0], item[1], item[2])
                               .toUtf8());
        }
        settings.write("</oor:items>\n");
    }

    XSession& x_;
    unsigned long window_ = 0;
    qint64 pid_ = 0;
};

class OfficeClipboard : public ::testing::Test {
  protected:
    QByteArray XclipReads(const QString& target) { return ::XclipReads(x, folder.path(), target); }
    // Whether the clipboard's owner offers the form; the owner may still be taking it over.
    bool Offers(const QString& target) { return XclipReads("TARGETS").contains(target.toUtf8()); }
    bool MarkerShown(const QImage& shot, int px, int py) {
        const auto sq = RunningTrelmo::SquareFor(trelmo.Client().size());
        const QPoint centre = trelmo.AtClient(RunningTrelmo::GridPixel(sq, px, py));
        return PixelAt(shot, centre) == kBlue && PixelAt(shot, centre + QPoint(-2, -2)) == kBlue;
    }
    void AddPoints() {
        trelmo.GO();
        const auto sq = RunningTrelmo::SquareFor(trelmo.Client().size());
        for (const QPoint p : {QPoint(10, 15), QPoint(50, 45), QPoint(92, 85)}) {
            trelmo.LeftClick(RunningTrelmo::PixelFor(sq, p.x(), p.y()));
        }
    }

    QTemporaryDir folder;
    XSession x;
    RunningTrelmo trelmo{x};
};

}  // namespace

TEST_F(OfficeClipboard, CalcPastesThePointsAsNumbersAndItsCellsPasteBackIntoTrelmo) {
    AddPoints();
    x.Key("ctrl+c");
    ASSERT_TRUE(XSession::WaitFor([&] { return XclipReads("UTF8_STRING").startsWith("x\ty\n"); }))
        << "Trelmo put no rows on the clipboard";

    RunningOffice calc(x, folder.filePath("profile"), "--calc", "LibreOffice Calc");
    ASSERT_TRUE(calc.Ready()) << "LibreOffice Calc did not come up with the focus";
    x.Key("ctrl+v");
    // Calc asks how to split pasted text; its defaults take the tabs. A key pressed before
    // the dialog has the focus would go to the sheet.
    const unsigned long dialog = x.FindWindow("Text Import", 30000);
    ASSERT_NE(dialog, 0UL) << "Calc asked nothing about the text";
    ASSERT_TRUE(XSession::WaitFor([&] { return calc.ActiveWindow() == dialog; }, 30000));
    x.Key("Return");
    ASSERT_TRUE(XSession::WaitFor([&] { return calc.Ready(); }, 30000));

    // The cells as Calc copies them: in its HTML a number carries its value (sdval), text
    // does not; the same cells paste into Trelmo as the same set.
    x.Run("xdotool",
          {"key", "ctrl+Home", "shift+Right", "shift+Down", "shift+Down", "shift+Down", "ctrl+c"});
    ASSERT_TRUE(XSession::WaitFor([&] { return Offers("application/x-openoffice"); }))
        << "Calc copied nothing: the clipboard offers " << XclipReads("TARGETS").toStdString();
    const QString html = QString::fromUtf8(XclipReads("text/html"));
    QStringList numbers;
    const QRegularExpression number(QStringLiteral("sdval=\"(-?\\d+)\""));
    for (auto m = number.globalMatch(html); m.hasNext();) numbers << m.next().captured(1);
    EXPECT_EQ(numbers, (QStringList{"10", "15", "50", "45", "92", "85"})) << html.toStdString();
    EXPECT_EQ(XclipReads("UTF8_STRING"), "x\ty\n10\t15\n50\t45\n92\t85\n");

    trelmo.Activate();
    trelmo.Clear();
    x.Key("ctrl+v");
    EXPECT_TRUE(XSession::WaitFor([&] {
        const QImage shot = x.Screenshot();
        return MarkerShown(shot, 10, 15) && MarkerShown(shot, 50, 45) && MarkerShown(shot, 92, 85);
    })) << "the cells from Calc are not drawn";
    EXPECT_EQ(trelmo.WindowsTitledTrelmo(), 1) << "an error box is open";
}

TEST_F(OfficeClipboard, WriterPastesThePictureCopyAsAPicture) {
    AddPoints();
    trelmo.Calc();
    x.Key("ctrl+shift+c");
    ASSERT_TRUE(XSession::WaitFor([&] { return Offers("image/png"); }));
    QImage copied;
    ASSERT_TRUE(copied.loadFromData(XclipReads("image/png"), "PNG"));

    RunningOffice writer(x, folder.filePath("profile"), "--writer", "LibreOffice Writer");
    ASSERT_TRUE(writer.Ready()) << "LibreOffice Writer did not come up with the focus";
    x.Key("ctrl+v");
    // Writer leaves what it pasted selected: its own copy of that is the picture, at
    // Trelmo's size, if a picture is what it pasted.
    x.Key("ctrl+c");
    ASSERT_TRUE(XSession::WaitFor([&] {
        return Offers("application/x-openoffice") && Offers("image/png");
    })) << "Writer's copy of what it pasted offers "
        << XclipReads("TARGETS").toStdString();
    QImage pasted;
    ASSERT_TRUE(pasted.loadFromData(XclipReads("image/png"), "PNG"));
    EXPECT_EQ(pasted.size(), copied.size());
    x.SaveScreenshot("office-writer-picture");
}
