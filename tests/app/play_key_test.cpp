// The key that plays the set: when it plays and what, what is heard of it, and that
// playing leaves the set, the picture and the history as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

#include "app/desktop/desktop_host.h"
#include "app/window/announcements.h"
#include "app/window/form1.h"
#include "app/window/set_player.h"
#include "core/conversions.h"
#include "core/point_text_reader.h"
#include "core/regression.h"
#include "core/set_sound.h"
#include "program/translation.h"
#include "support/form_waits.h"
#include "support/recording_sound_output.h"
#include "support/shown_form.h"

namespace {

class PlayKeyTest : public ShownFormTest {
  protected:
    PlayKeyTest() {
        form.Player = RecordingSoundOutput::Player(&sound);
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void GO() {
        QTest::mouseClick(form.GOButton, Qt::LeftButton);
        ASSERT_TRUE(WaitForLayout(form));
    }
    void Add(std::initializer_list<Point> points) {
        const PlotGeometry& g = form.Geometry();
        for (const Point p : points) {
            QTest::mousePress(form.Plot, Qt::LeftButton, {},
                              QPoint(ToScreenX(g, p.X) + 1, ToScreenY(g, p.Y) - 1));
        }
    }
    // A key wherever the focus is now.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, key, modifiers);
    }
    QString Heard() const { return form.Plot->LastAnnouncement(); }
    // What the key plays for the set as the window holds it, with or without Calc's line.
    std::vector<std::int16_t> SoundOf(bool withLine) const {
        const PointList points = PointsInUse(form.Points());
        std::optional<SoundLine> line;
        if (withLine) {
            const Regression r = CalcRegression(points);
            line = SoundLine{double(r.Slope), double(r.Intercept)};
        }
        return RenderSetSound(points, line);
    }

    RecordingSoundOutput::Record sound;
};

TEST_F(PlayKeyTest, BeforeGONothingPlaysNorIsTheOutputMade) {
    Key(Qt::Key_P);
    Key(Qt::Key_Escape);
    EXPECT_EQ(sound.made, 0);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(Heard(), "");
}

TEST_F(PlayKeyTest, AnEmptySetPlaysNothingAndSaysSo) {
    GO();
    Key(Qt::Key_P);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(sound.made, 0);
    EXPECT_EQ(Heard(), "No points to play");
}

TEST_F(PlayKeyTest, PlaysTheSetsSoundFromAnyFocusAndLeavesSetPictureAndHistoryAlone) {
    GO();
    Add({{20, 30}, {50, 55}, {80, 70}});
    const QImage before = form.FormCanvas().Image().copy();
    const PointList pointsBefore = PointsInUse(form.Points());
    // The focus on a button, as a person tabbing through the window leaves it.
    form.CalcButton->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form.CalcButton);
    Key(Qt::Key_P);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0], SoundOf(false));
    EXPECT_EQ(Heard(), "Playing 3 points");
    EXPECT_EQ(sound.made, 1);
    EXPECT_EQ(form.FormCanvas().Image(), before);
    EXPECT_EQ(PointsInUse(form.Points()), pointsBefore);
    // The last step is still the last add.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Heard(), "Undone: point added at x 80, y 70. 2 points");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlayKeyTest, PAgainAndEscapeStopWhatPlaysAndEscapeAloneSaysNothing) {
    GO();
    Add({{10, 10}});
    Key(Qt::Key_P);
    EXPECT_EQ(Heard(), "Playing 1 point");
    Key(Qt::Key_P);
    EXPECT_EQ(Heard(), "Stopped");
    EXPECT_EQ(sound.stops, 1);
    EXPECT_EQ(sound.played.size(), 1u);

    Key(Qt::Key_Escape);
    EXPECT_EQ(sound.stops, 1);
    EXPECT_EQ(sound.played.size(), 1u);

    Key(Qt::Key_P);
    EXPECT_EQ(sound.played.size(), 2u);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Heard(), "Stopped");
    EXPECT_EQ(sound.stops, 2);
    // A held key's repeats neither stop the sound nor start it again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, {}, -1);
    ASSERT_EQ(sound.played.size(), 3u);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p", true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    EXPECT_EQ(sound.stops, 2);
    EXPECT_EQ(sound.played.size(), 3u);
    sound.playing = false;
    // A sound that has played to its end is not stopped: the key plays it again.
    Key(Qt::Key_P);
    EXPECT_EQ(sound.played.size(), 4u);
    EXPECT_EQ(sound.stops, 2);
    EXPECT_EQ(sound.made, 1);
}

TEST_F(PlayKeyTest, AfterCalcTheLineDrawnPlaysUntilThePictureNoLongerShowsIt) {
    GO();
    Add({{10, 20}, {40, 35}, {70, 80}});
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    const std::vector<std::int16_t> calcSound = SoundOf(true);
    Key(Qt::Key_P);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played.back(), calcSound);
    EXPECT_NE(sound.played.back(), SoundOf(false));
    EXPECT_EQ(Heard(), "Playing 3 points and the line");
    sound.playing = false;

    // A point added after Calc leaves Calc's line on the picture: the new point plays
    // against the line drawn, not against one of the new set.
    Add({{90, 10}});
    ASSERT_EQ(form.Points().PointCount, 4);
    const Regression drawn = CalcRegression(PointList{{10, 20}, {40, 35}, {70, 80}});
    Key(Qt::Key_P);
    EXPECT_EQ(sound.played.back(),
              RenderSetSound(PointsInUse(form.Points()),
                             SoundLine{double(drawn.Slope), double(drawn.Intercept)}));
    EXPECT_EQ(Heard(), "Playing 4 points and the line");
    sound.playing = false;

    // Undoing an add leaves the line too; undoing Clear shows the set again without it.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_P);
    EXPECT_EQ(Heard(), "Playing 3 points and the line");
    sound.playing = false;
    QTest::mouseClick(form.ClearButton, Qt::LeftButton);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(form.Points().PointCount, 3);
    Key(Qt::Key_P);
    EXPECT_EQ(sound.played.back(), SoundOf(false));
    EXPECT_EQ(Heard(), "Playing 3 points");
}

TEST_F(PlayKeyTest, TheSoundIsMadeAheadOnceTheSetStaysAndAChangedSetNeverPlaysTheOldOne) {
    form.Player = RecordingSoundOutput::Player(&sound, [](std::function<void()> job) {
        QThreadPool::globalInstance()->start(std::move(job));
        return true;
    });
    const auto madeAhead = [&](bool withLine) {
        return QTest::qWaitFor(
            [&] { return form.Player->Prepared(PointsInUse(form.Points()), withLine); });
    };
    GO();
    Add({{20, 30}, {50, 55}, {80, 70}});
    ASSERT_TRUE(madeAhead(false));
    Key(Qt::Key_P);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played.back(), SoundOf(false));
    sound.playing = false;
    // The key straight after a change, before the set has stayed: the new set plays.
    Add({{90, 10}});
    Key(Qt::Key_P);
    EXPECT_EQ(sound.played.back(), SoundOf(false));
    EXPECT_EQ(Heard(), "Playing 4 points");
    sound.playing = false;
    // Calc's line is made ahead with the points.
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_TRUE(madeAhead(true));
    Key(Qt::Key_P);
    EXPECT_EQ(sound.played.back(), SoundOf(true));
    sound.playing = false;
    // Undone to three points, quiet again: the three points and the line drawn.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(madeAhead(true));
    Key(Qt::Key_P);
    const Regression drawn = CalcRegression(PointList{{20, 30}, {50, 55}, {80, 70}, {90, 10}});
    EXPECT_EQ(sound.played.back(),
              RenderSetSound(PointsInUse(form.Points()),
                             SoundLine{double(drawn.Slope), double(drawn.Intercept)}));
    EXPECT_EQ(Heard(), "Playing 3 points and the line");
}

TEST_F(PlayKeyTest, WithoutASoundDeviceItSaysSoAndTheWindowGoesOn) {
    sound.device = false;
    GO();
    Add({{10, 10}, {60, 60}});
    Key(Qt::Key_P);
    EXPECT_EQ(Heard(), "No sound device");
    EXPECT_FALSE(form.Player->Playing());
    // Nothing plays, so the key does not stop anything either: it asks again.
    Key(Qt::Key_P);
    EXPECT_EQ(Heard(), "No sound device");
    Key(Qt::Key_Escape);
    EXPECT_EQ(sound.stops, 0);
    Add({{30, 40}});
    EXPECT_EQ(form.Points().PointCount, 3);
    EXPECT_EQ(Heard(), "Point added at x 30, y 40. 3 points");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlayKeyTest, NothingPlaysWhileAFileIsRead) {
    GO();
    Add({{10, 10}});
    // A file that announces points and then holds blanks for longer than one slice of the
    // read: it is still being read when the keys come.
    form.ReadFile(BytesToRead("blanks.txt", QByteArray("1000 ") + QByteArray(16 << 20, ' '),
                              PointFormat::PointFile));
    ASSERT_TRUE(form.Reading());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_P);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(sound.stops, 0);
    EXPECT_TRUE(form.Reading());
    // Closing the window ends the read.
    form.close();
    EXPECT_TRUE(WaitForReadEnd(form));
}

TEST_F(PlayKeyTest, AJapaneseUserHearsWhatItDoesInJapanese) {
    QTranslator* japanese = InstallTrelmoTranslation({"ja-JP", "en-US"});
    ASSERT_NE(japanese, nullptr);
    EXPECT_TRUE(PlotKeysText(DesktopHost().Keys())
                    .contains("P で点の集まりを音で再生し、Escape で止めます"));
    GO();
    Key(Qt::Key_P);
    const QString empty = Heard();
    Add({{10, 20}, {40, 35}, {70, 80}});
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    Key(Qt::Key_P);
    const QString playing = Heard();
    Key(Qt::Key_Escape);
    const QString stopped = Heard();
    sound.device = false;
    Key(Qt::Key_P);
    const QString noDevice = Heard();
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
    EXPECT_EQ(empty, "再生する点がありません");
    EXPECT_EQ(playing, "3 個の点と直線を再生しています");
    EXPECT_EQ(stopped, "停止しました");
    EXPECT_EQ(noDevice, "サウンドデバイスがありません");
}

}  // namespace
