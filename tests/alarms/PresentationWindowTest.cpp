/*
 * Drives the presentation window through whole modal presentations. Each test calls Execute, which
 * returns only once the window closes, so checks that need the window up run from a timer inside
 * its event loop and end it with a click, a key or a menu choice. The fixture replaces the
 * window's location opener and the error presenter with recorders, and writes short tones into a
 * temporary folder. After each test it requires that the window, the sound and the alarm flags are
 * all off. The last two tests go through the editor frame's ringAlarm to check how the global
 * Alarms list is booked and pruned around a presentation.
 */
#include "AlarmTestSupport.h"

#include "alarms/AlarmBell.h"
#include "alarms/AlarmEditor.h"
#include "alarms/PresentationWindow.h"
#include "common/BrevalonError.h"
#include "widgets/ErrorReport.h"

#include "support/WavFile.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
// A presentation window with a fast timer, short sounds of our own and a watchdog that ends any
// presentation that would otherwise hang the test.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every tone and picture the cases use is written into this folder.
        ASSERT_TRUE(fDir.isValid());
        // A 0.3-second tone is long enough to play, and short enough that its end drives the
        // repeat tests quickly.
        ASSERT_TRUE(WriteTone(path("short.wav"), 0.3));
        // With 5 ms per timer event, a limit of 60 counted events passes in a fraction of a
        // second, well inside the watchdog's 20 s.
        fWindow.Timer1.setInterval(5);
        // Records each location instead of opening it, and answers with openSucceeds so a test can
        // make opening fail.
        fWindow.OpenUrl = [this](const QUrl& url) {
            opened << url;
            return openSucceeds;
        };
        // Reports arrive here as "text | detail" instead of in a dialog; OpenLocation checks the
        // part after the bar.
        ErrorReport::SetPresenter(
            [this](const QString& text, const QString& detail) { told << text + " | " + detail; });
    }
    void TearDown() override {
        // Unhooked first, so no later test writes into this fixture's list.
        ErrorReport::SetPresenter({});
        // Every presentation must have ended and released the global sound and alarm flags,
        // whatever closed it.
        EXPECT_FALSE(fWindow.isVisible());
        EXPECT_FALSE(SoundIsOn);
        EXPECT_FALSE(AlarmIsOn);
        EXPECT_FALSE(fWindow.MediaPlayer1.IsPlaying());
    }

    QString path(const QString& name) const { return fDir.path() + "/" + name; }

    // A daily 07:30 alarm named Wake; AudioPic 1 presents a picture or text, and the sound is on
    // only when a file is named.
    TAlarm alarm(const QString& visual, const QString& sound, int soundLength) const {
        TAlarm a = MakeAlarm(1, QTime(7, 30));
        a.Name.setText("Wake");
        a.AudioPic = 1;
        a.VisualFile.setText(visual);
        a.SoundFile.setText(sound);
        a.SoundOn = !sound.isEmpty();
        a.SoundLength = soundLength;
        return a;
    }

    // Presents, running `step` from inside the window's event loop once the window is up; the
    // minutes it was put off by.
    int present(const TAlarm& a, std::function<void()> step = {}, bool snoozable = false) {
        // Timers also run while the sound loads, before the window shows: wait for it.
        QTimer stepper;
        // Polls every millisecond until the window shows, and stops before calling step so that
        // step runs exactly once.
        QObject::connect(&stepper, &QTimer::timeout, &fWindow, [&] {
            if (fWindow.isVisible()) {
                stepper.stop();
                step();
            }
        });
        // With no step, nothing starts and the presentation has to end by itself, through the
        // sound or the timer.
        if (step)
            stepper.start(1);
        bool hung = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Closing the window makes Execute return, so a stuck presentation fails this test instead
        // of blocking the run.
        QObject::connect(&watchdog, &QTimer::timeout, &fWindow, [&] {
            hung = true;
            fWindow.close();
        });
        watchdog.start(20000);
        // Blocks in the window's own loop; the stepper and the watchdog fire inside it.
        const int minutes = fWindow.Execute(a, snoozable);
        EXPECT_FALSE(hung) << "the presentation did not end by itself";
        return minutes;
    }

    void click() {
        // Clicks whichever of the picture or the text is shown.
        QTest::mouseClick(fWindow.Image1->isVisible() ? fWindow.Image1 : fWindow.StaticText1,
                          Qt::LeftButton);
    }

    QTemporaryDir fDir;
    TfrmShowPic fWindow;
    QList<QUrl> opened;
    bool openSucceeds = true;
    QStringList told;
};
} // namespace

TEST_F(PresentationTest, TimedSoundsCloseTheWindowAtTheirTimerEvent) {
    struct Case {
        int soundLength;
        int timeLimit;
    } cases[] = {{1, 60}, {3, 180}};
    // Sound length counts minutes: 1 gives a limit of 60 counted events, 3 gives 180.
    for (const Case& c : cases) {
        present(alarm({}, path("short.wav"), c.soundLength));
        EXPECT_EQ(fWindow.TimeLimit, c.timeLimit);
        // Closed on the event on which the counter passed the limit.
        EXPECT_EQ(fWindow.ElapsedSeconds(), c.timeLimit + 2) << c.soundLength;
        // The timer has stopped with the window, so no stray event is counted after Execute
        // returns.
        EXPECT_FALSE(fWindow.Timer1.isActive());
    }
}

TEST_F(PresentationTest, ASoundOfLengthZeroPlaysOnceAndCloses) {
    // Length 0 means play once: the window closes when the tone ends, before any timer event is
    // counted.
    present(alarm({}, path("short.wav"), 0));
    EXPECT_EQ(fWindow.MediaPlayer1.Plays(), 1);
    EXPECT_EQ(fWindow.ElapsedSeconds(), 0);
    EXPECT_FALSE(fWindow.Timer1.isActive());
}

TEST_F(PresentationTest, ATimedSoundStartsAgainEachTimeItEnds) {
    fWindow.Timer1.setInterval(3600 * 1000); // the sound alone decides
    int ends = 0;
    // Connected before Execute, so the count covers every end within this one presentation.
    QObject::connect(&fWindow.MediaPlayer1, &AlarmSound::ended, &fWindow, [&] {
        if (++ends == 3)
            click();
    });
    present(alarm({}, path("short.wav"), 1));
    // Three ends, each followed by a new play; the click stopped the fourth.
    EXPECT_EQ(fWindow.MediaPlayer1.Plays(), 4);
}

TEST_F(PresentationTest, AClickEndsAtOnceAndStopsTheSound) {
    // A 4-second tone is still playing when the step looks.
    ASSERT_TRUE(WriteTone(path("long.wav"), 4));
    // Both the play-once length and a length past any wait here: either way the click alone ends
    // it.
    for (const int soundLength : {0, 9999}) {
        bool playing = false;
        present(alarm({}, path("long.wav"), soundLength), [&] {
            // Sampled before the click, while the presentation runs.
            playing = SoundIsOn && AlarmIsOn && fWindow.isVisible();
            click();
        });
        EXPECT_TRUE(playing);
        // The time limit is the sound length times 60: 0 for 0, and 599940 for 9999.
        EXPECT_EQ(fWindow.TimeLimit, soundLength * 60);
        // One play only: the click stopped the tone before it could end and start again.
        EXPECT_EQ(fWindow.MediaPlayer1.Plays(), 1);
    }
}

TEST_F(PresentationTest, PictureOrText) {
    // A 120×80 picture, so the window's size can be checked against it.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path("cat.png")));

    struct Case {
        QString visual;
        QString text; // empty: the picture shows
    } cases[] = {
        {path("cat.png"), {}},
        {"C:\\pics\\cat.jpg", " cat.jpg "},
        {path("gone/cat.jpg"), " cat.jpg "},
        {{}, " Rinnnng... (Wake) "},
    };
    // A visual that cannot be loaded shows its file name padded with spaces, and no visual at all
    // shows the ring text with the alarm's name.
    for (const Case& c : cases) {
        QString shownText;
        bool pictureShown = false;
        QSize client;
        present(alarm(c.visual, {}, 0), [&] {
            pictureShown = fWindow.Image1->isVisible() && !fWindow.StaticText1->isVisible();
            shownText = fWindow.StaticText1->isVisible() ? fWindow.StaticText1->text() : QString();
            client = fWindow.size();
            click();
        });
        EXPECT_EQ(shownText, c.text) << c.visual.toStdString();
        EXPECT_EQ(pictureShown, c.text.isEmpty());
        // The window fits what it shows: the picture's 120×80, or the text label's own size.
        const QSize content = c.text.isEmpty() ? QSize(120, 80) : fWindow.StaticText1->size();
        EXPECT_EQ(client, content) << c.visual.toStdString();
    }
    // Not snoozable, so the title offers closing only; the window stays on top of others.
    EXPECT_EQ(fWindow.windowTitle(), "Your alarm is on !!! / click to close");
    EXPECT_TRUE(fWindow.windowFlags() & Qt::WindowStaysOnTopHint);
}

// The right button on the picture or the text opens the snooze menu; each choice ends the
// presentation with its minutes, a click or Esc with none. A test presentation offers no menu.
TEST_F(PresentationTest, TheRightButtonSnoozes) {
    ASSERT_TRUE(WriteTone(path("long.wav"), 4));
    // A mouse context-menu event at (5,5), sent straight to the widget so its handler runs without
    // a real right click.
    const auto rightClick = [this](QWidget* on) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                on->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(on, &event);
    };
    struct Case {
        QString choice; // empty: a left click; "Esc": the key
        int minutes;
    } cases[] = {
        {"Snooze 5 minutes", 5},
        {"10 minutes", 10},
        {"15 minutes", 15},
        {"30 minutes", 30},
        {"1 hour", 60},
        {"Dismiss", 0},
        {{}, 0},
        {"Esc", 0},
    };
    // Each menu entry returns its minutes from Execute; Dismiss, a left click and Esc all return
    // 0.
    for (const Case& c : cases) {
        QString title;
        bool menuShown = false;
        const int minutes = present(
            alarm({}, path("long.wav"), 9999),
            [&] {
                // Captured while the window is up: only a snoozable presentation carries the
                // right-click hint.
                title = fWindow.windowTitle();
                if (c.choice.isEmpty())
                    return click();
                if (c.choice == "Esc")
                    return QTest::keyClick(&fWindow, Qt::Key_Escape);
                // The text is what shows, because these alarms have no visual.
                rightClick(fWindow.StaticText1);
                // Read before triggering, because choosing an entry closes the menu along with the
                // window.
                menuShown = fWindow.SnoozeMenu->isVisible();
                for (QAction* action : fWindow.SnoozeMenu->actions())
                    if (action->text() == c.choice)
                        action->trigger();
            },
            true);
        EXPECT_EQ(minutes, c.minutes) << c.choice.toStdString();
        // A left click or Esc never opens the menu.
        EXPECT_EQ(menuShown, !c.choice.isEmpty() && c.choice != "Esc");
        EXPECT_FALSE(fWindow.SnoozeMenu->isVisible());
        EXPECT_EQ(title, "Your alarm is on !!! / click to close, right-click to snooze");
    }

    // Tested from the editor: nothing to put off.
    bool menuShown = true;
    // Not snoozable: the right click must leave the menu hidden, and triggering its first entry
    // anyway must give no minutes.
    const int minutes = present(alarm({}, path("long.wav"), 9999), [&] {
        rightClick(fWindow.StaticText1);
        menuShown = fWindow.SnoozeMenu->isVisible();
        fWindow.SnoozeMenu->actions().first()->trigger();
        // Clicked only if the triggered entry left the window up, so either way the presentation
        // ends with 0 minutes.
        if (fWindow.isVisible())
            click();
    });
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(fWindow.windowTitle(), "Your alarm is on !!! / click to close");
}

TEST_F(PresentationTest, FilesThatCannotBeUsedEndThePresentationWithTheirError) {
    // Text bytes under a .wav name, then copied under a .png name, so both loaders get a file they
    // cannot decode.
    QFile bad(path("bad.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is no sound at all");
    bad.close();
    ASSERT_TRUE(QFile::copy(path("bad.wav"), path("bad.png")));

    struct Case {
        TAlarm alarm;
        QString file;
    } cases[] = {
        {alarm({}, path("bad.wav"), 0), path("bad.wav")},
        {alarm(path("bad.png"), {}, 0), path("bad.png")},
    };
    for (const Case& c : cases) {
        try {
            // Called without present: the error comes before any window shows, so no step or
            // watchdog is needed.
            fWindow.Execute(c.alarm);
            ADD_FAILURE() << "no error for " << c.file.toStdString();
        } catch (const BrevalonError& error) {
            EXPECT_FALSE(error.text().isEmpty());
            // The detail is the path of the file that failed.
            EXPECT_EQ(error.detail(), c.file);
        }
        // A failed presentation leaves the alarm flag off.
        EXPECT_FALSE(AlarmIsOn);
    }
    // A missing sound file plays nothing and is no error.
    present(alarm({}, path("missing.wav"), 1), [&] {
        // A missing sound starts nothing, and no time limit runs.
        EXPECT_FALSE(SoundIsOn);
        EXPECT_FALSE(fWindow.Timer1.isActive());
        click();
    });
}

TEST_F(PresentationTest, OpenLocation) {
    // An empty file, so that the path exists.
    QFile(path("notes.txt")).open(QIODevice::WriteOnly);
    struct Case {
        QString location;
        QUrl opened; // empty: the text window shows instead
    } cases[] = {
        {"http://example.org/wake up?x=1", QUrl("http://example.org/wake up?x=1")},
        {path("notes.txt"), QUrl::fromLocalFile(path("notes.txt"))},
        {"HTTPS://example.org", QUrl("HTTPS://example.org")},
        {path("gone.txt"), {}},
    };
    for (const Case& c : cases) {
        TAlarm a = alarm({}, path("short.wav"), 0);
        // AudioPic 0 opens DocFile instead; the tone is named, yet it must never play.
        a.AudioPic = 0;
        a.DocFile.setText(c.location);
        opened.clear();
        // A location that does not exist falls back to the text window, closed here by a click;
        // its text has no trailing space, unlike the picture-or-text fallback.
        if (c.opened.isEmpty()) {
            QString shownText;
            present(a, [&] {
                shownText = fWindow.isVisible() ? fWindow.StaticText1->text() : QString();
                click();
            });
            EXPECT_EQ(shownText, " Rinnnng... (Wake)") << c.location.toStdString();
            EXPECT_TRUE(opened.isEmpty());
        } else {
            fWindow.Execute(a); // returns at once: no window
            // The location is passed as written, with spaces, query and scheme case kept, while a
            // local path becomes a file URL.
            EXPECT_EQ(opened, QList<QUrl>{c.opened});
            EXPECT_FALSE(AlarmIsOn);
        }
        EXPECT_EQ(fWindow.MediaPlayer1.Plays(), 0) << "an opened location never sounds";
    }

    // The opener now reports failure, which goes to the error presenter with the location as its
    // detail.
    openSucceeds = false;
    TAlarm a = alarm({}, {}, 0);
    a.AudioPic = 0;
    a.DocFile.setText("http://example.org");
    fWindow.Execute(a);
    // Exactly one report, and Execute still returned normally.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith("| http://example.org")) << told[0].toStdString();
}

TEST_F(PresentationTest, RingingBooksTheAlarmAfterItsWindowClosed) {
    // The editor frame gets a fixed clock, so booking writes 12 December 2026, and this window as
    // its presenter.
    TfrAlarm frame;
    frame.Now = [] {
        return QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    };
    frame.SetPresenter(&fWindow);
    TAlarm once = alarm({}, {}, 0);
    once.AlarmMode = 0;
    once.DeleteAfterPlaying = 1;
    TAlarm daily = alarm({}, {}, 0);
    daily.DeleteAfterPlaying = 1;
    TAlarm badSound = alarm({}, path("bad.wav"), 0);
    QFile(path("bad.wav")).open(QIODevice::WriteOnly);
    // The global list that ringAlarm indexes into.
    Alarms = {once, daily, badSound};

    double bookedWhileShown = -1;
    // Runs inside the presentation: the daily alarm must not yet be booked while its window shows.
    QTimer::singleShot(0, &fWindow, [&] {
        bookedWhileShown = Alarms[1].LastDayRung;
        click();
    });
    frame.ringAlarm(1);
    EXPECT_EQ(bookedWhileShown, 0);
    // Booked once the window closed, at midnight of the frame's day.
    EXPECT_EQ(Alarms[1].LastDayRung, Day(2026, 12, 12));

    QTimer::singleShot(0, &fWindow, [this] { click(); });
    frame.ringAlarm(0);
    // The once alarm flagged for deletion has left the list; daily, also flagged but repeating,
    // stays, and badSound moves to index 1.
    ASSERT_EQ(Alarms.size(), 2u) << "the once alarm is gone";

    // bad.wav is empty, so presenting badSound throws out of ringAlarm.
    EXPECT_THROW(frame.ringAlarm(1), BrevalonError);
    EXPECT_EQ(Alarms[1].LastDayRung, 0) << "an alarm that failed to present is not booked";
    Alarms.clear();
}

// Another alarm deleted while one is presented (the options dialog works beside the window):
// the one presented is booked, and deleted when flagged, wherever it then stands.
TEST_F(PresentationTest, AnAlarmDeletedDuringAPresentationShiftsNoBookingOntoAnother) {
    TfrAlarm frame;
    frame.Now = [] {
        return QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    };
    frame.SetPresenter(&fWindow);
    TAlarm first = alarm({}, {}, 0);
    first.Name.setText("First");
    TAlarm second = alarm({}, {}, 0);
    second.Name.setText("Second");
    TAlarm ringing = alarm({}, {}, 0);
    ringing.Name.setText("Ringing");
    ringing.AlarmMode = 0;
    ringing.DeleteAfterPlaying = 1;
    // The ringing once alarm sits at index 2, after two others.
    Alarms = {first, second, ringing};

    QTimer::singleShot(0, &fWindow, [&] {
        // Deleting index 0 mid-presentation moves Ringing to index 1; the booking and the deletion
        // must follow it and not land on Second.
        frame.DeleteAlarm(0);
        click();
    });
    frame.ringAlarm(2);
    ASSERT_EQ(Alarms.size(), 1u) << "the ringing once alarm was not the one deleted";
    EXPECT_EQ(Alarms[0].Name.text(), "Second");
    EXPECT_EQ(Alarms[0].LastDayRung, 0) << "booked in the place of the one presented";

    // The presented alarm itself deleted meanwhile: nothing else is touched, nothing is said.
    TAlarm daily = alarm({}, {}, 0);
    daily.Name.setText("Daily");
    // This time the presented alarm is itself at index 1 and is deleted while it shows.
    Alarms = {first, daily};
    QTimer::singleShot(0, &fWindow, [&] {
        frame.DeleteAlarm(1);
        click();
    });
    frame.ringAlarm(1);
    ASSERT_EQ(Alarms.size(), 1u);
    // First, now alone at index 0, stays unbooked.
    EXPECT_EQ(Alarms[0].LastDayRung, 0);
    // Cleared so that the global list does not carry into other tests.
    Alarms.clear();
}
