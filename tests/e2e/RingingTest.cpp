/*
 * End-to-end tests that run the clock in a prepared portable folder, let an alarm come due, and
 * watch the result on the desktop through xdotool, pactl and screen grabs. The alarm's moment is
 * brought close in one of two ways: ArrangedZone builds a TZ string, or BREVALON_TEST_TIME gives
 * the clock a start time just before 07:30. Each test then acts on the alarm window by clicking
 * it, right-clicking it or stopping the process. After the clock is closed, the test reads the
 * alarms file back and checks LastDayRung, or reads the snooze file. The helpers find the alarm
 * window by its exact title and detect an uncorked sound stream.
 */
#include "AlarmFiles.h"
#include "ClockProcess.h"

#include "alarms/AlarmStore.h"
#include "alarms/SnoozeList.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <iostream>

namespace {
// A time zone in which the local time reaches `alarm` plus two seconds `lead` seconds from now,
// so the test need not wait for the next minute of the real clock.
struct ArrangedZone {
    QString tz;
    QDate localDay; // the day the alarm rings in that zone

    // The zone offset is chosen so that local time is alarm + 2 s at the instant `lead` seconds
    // from now. Example: the ring is at 10:00:00 UTC (36000 s) and the alarm is 07:30 (27000 s).
    // Then 27002 - 36000 = -8998. The first % keeps the sign in C++, so adding 86400 and taking %
    // again gives 77402 = 21:30:02. That yields "BRV-21:30:02", and local time is 07:30:02 of the
    // next day.
    ArrangedZone(QTime alarm, int lead) {
        const QDateTime ring = QDateTime::currentDateTimeUtc().addSecs(lead);
        // Whole seconds since UTC midnight; the milliseconds are dropped.
        const int ringUtc = ring.time().msecsSinceStartOfDay() / 1000;
        const int offset =
            ((alarm.msecsSinceStartOfDay() / 1000 + 2 - ringUtc) % 86400 + 86400) % 86400;
        // POSIX counts the offset westwards: "BRV-02:00:00" is two hours east of UTC.
        tz = QStringLiteral("BRV-%1:%2:%3")
                 .arg(offset / 3600, 2, 10, QLatin1Char('0'))
                 .arg(offset / 60 % 60, 2, 10, QLatin1Char('0'))
                 .arg(offset % 60, 2, 10, QLatin1Char('0'));
        // Adding the offset to the UTC instant makes its UTC fields read as local wall time, so
        // this date may be one day after the UTC date, as in the example above.
        localDay = ring.addSecs(offset).date();
    }
};

// Builds an alarm from dailyAlarm named "Open" and puts the location in DocFile. The tests pass
// both a web address and a file path here.
TAlarm openingAlarm(QTime at, const QString& location) {
    TAlarm a = dailyAlarm(at, "Open");
    a.DocFile.setText(location);
    return a;
}

// A click on the alarm window `window`, which closes it; whether it went.
bool clickAway(const QString& window) {
    // Clicks at 20,20 inside the window, then allows up to 5 s for it to become unviewable.
    Desktop::run("xdotool", {"mousemove", "--window", window, "20", "20", "click", "1"});
    return Desktop::waitUntil([&] { return !Desktop::isViewable(window); }, 5000);
}

bool isAlarmTitle(const QString& title) {
    // The whole trimmed title must match, so other windows of the clock never count.
    return title.trimmed() == "Your alarm is on !!! / click to close, right-click to snooze";
}

// The alarm presentation window of `clock` on screen, or empty.
QString alarmWindowOf(const ClockProcess& clock) {
    // Returns the first viewable window of the process that has the alarm title. A titled window
    // that is not viewable is skipped.
    for (const QString& w : Desktop::windowsOf(clock.pid()))
        if (isAlarmTitle(Desktop::run("xdotool", {"getwindowname", w})) && Desktop::isViewable(w))
            return w;
    return QString();
}

// A stopped player may keep its stream, corked.
bool soundPlaying() {
    // Looks at every sink input on the server, not only the clock's. One uncorked stream is
    // enough.
    return Desktop::run("pactl", {"list", "sink-inputs"}).contains("Corked: no");
}
} // namespace

TEST(Ringing, ADueAlarmShowsItsPictureOnTopWithSoundAndIsBookedAtExit) {
    PortableCopy copy;
    const QString picture = copy.folder() + "/Pics/sunrise.png";
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(QColor(250, 170, 60));
    ASSERT_TRUE(image.save(picture));
    const QString alarmsFile = copy.folder() + "/Alarms.cfg";
    writeAlarms(alarmsFile,
                {pictureAlarm(QTime(7, 30), picture, copy.folder() + "/Alarms/Chime.wav")});
    // The alarm's minute starts about 6 s after the clock is launched, at local 07:30:02 eight
    // seconds from now.
    const ArrangedZone zone(QTime(7, 30), 8);
    QProcessEnvironment env;
    env.insert("TZ", zone.tz);
    ClockProcess clock(copy, {}, env);
    const QString clockWindow = clock.waitForWindow();
    ASSERT_FALSE(clockWindow.isEmpty());

    QString shown;
    ASSERT_TRUE(Desktop::waitUntil(
        [&] {
            // If several viewable windows carry the title, the last one listed is the one kept.
            for (const QString& w : Desktop::windowsOf(clock.pid()))
                if (isAlarmTitle(Desktop::run("xdotool", {"getwindowname", w})) &&
                    Desktop::isViewable(w))
                    shown = w;
            return !shown.isEmpty();
        },
        30000))
        << "no alarm window";

    const QRect area = Desktop::geometry(shown);
    // The picture is 240 x 160, so the window must be exactly that size.
    EXPECT_EQ(area.size(), image.size()) << "the window fits its picture";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The allowance of 40 pixels is measured as a Manhattan distance between the window centre and
    // the work-area centre.
    EXPECT_LE((area.center() - screen.center()).manhattanLength(), 40) << "centred";
    // Always-on-top is read from the EWMH state property.
    EXPECT_TRUE(Desktop::property(shown, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
    const QImage grabbed = Desktop::grab(shown);
    Desktop::keep(
        QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x() - 40, area.y() - 60, area.width() + 80, area.height() + 100)
            .toImage(),
        "alarm-window");
    // The centre pixel must be the exact fill colour of the saved picture.
    EXPECT_EQ(grabbed.pixelColor(area.width() / 2, area.height() / 2), QColor(250, 170, 60));
    // The sound is checked only when pactl reports a server. Otherwise a note goes to stderr and
    // the test still runs.
    const bool soundServer = Desktop::run("pactl", {"info"}).contains("Server Name");
    if (soundServer) {
        EXPECT_TRUE(Desktop::waitUntil(soundPlaying, 5000)) << "no sound stream";
    } else {
        std::cerr << "no sound server on the test desktop: the sound stream was not checked\n";
    }

    EXPECT_TRUE(clickAway(shown));
    if (soundServer) {
        // Closing the window by clicking must also stop the stream.
        EXPECT_TRUE(Desktop::waitUntil([] { return !soundPlaying(); }, 5000)) << "sound went on";
    }

    ASSERT_EQ(clock.closeAndWait(clockWindow), 0) << clock.output().toStdString();
    const std::vector<TAlarm> saved = readAlarms(alarmsFile);
    ASSERT_EQ(saved.size(), 1u);
    // The booked day is the zone's local day, which can differ from today's UTC date.
    EXPECT_EQ(DateTime::ToQDate(saved[0].LastDayRung), zone.localDay);
}

TEST(Ringing, TwoLocationsOfTheSameMinuteOpenOneAfterTheOtherThroughTheDesktop) {
    PortableCopy copy;
    // The desktop's opener, replaced by one that notes what it was given.
    QTemporaryDir bin;
    // The fake opener appends one line per call to this file, and the test reads it back.
    const QString log = bin.path() + "/opened.txt";
    {
        QFile opener(bin.path() + "/xdg-open");
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        // It notes the windowing settings it was handed too: the user's, not the clock's.
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s %s %s\\n' \"${QT_QPA_PLATFORM:-unset}\" "
                                    "\"${QT_XCB_NO_MITSHM:-unset}\" \"$*\" >> '%1'\n")
                         .arg(log)
                         .toUtf8());
        // Without the owner execute bit, the PATH lookup would not run the script.
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    }
    const QString document = copy.folder() + "/Pics/notes.txt";
    // Creates an empty file, so the second location exists on disk.
    QFile(document).open(QIODevice::WriteOnly);
    const QString alarmsFile = copy.folder() + "/Alarms.cfg";
    writeAlarms(alarmsFile, {openingAlarm(QTime(7, 30), "http://example.org/?q=wake up"),
                             openingAlarm(QTime(7, 30), document)});

    const ArrangedZone zone(QTime(7, 30), 8);
    QProcessEnvironment env;
    env.insert("TZ", zone.tz);
    // Putting the fake opener's folder first on PATH makes it take the place of the real xdg-open.
    env.insert("PATH", bin.path() + ":" + qEnvironmentVariable("PATH"));
    // The expected log line begins with "wayland". That shows the opener got this caller's
    // setting, even though the clock runs on X11 itself.
    env.insert("QT_QPA_PLATFORM", "wayland"); // a Wayland session: the clock itself takes X11
    ClockProcess clock(copy, {}, env);
    const QString clockWindow = clock.waitForWindow();
    ASSERT_FALSE(clockWindow.isEmpty());

    const auto opened = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // Waits up to 30 s for two lines, one per alarm.
    EXPECT_TRUE(Desktop::waitUntil([&] { return opened().count('\n') == 2; }, 30000))
        << opened().toStdString();
    EXPECT_EQ(opened(), "wayland unset http://example.org/?q=wake%20up\nwayland unset file://" +
                            document + "\n");

    ASSERT_EQ(clock.closeAndWait(clockWindow), 0) << clock.output().toStdString();
    const std::vector<TAlarm> saved = readAlarms(alarmsFile);
    // Both alarms of the minute are booked, not only the first one opened.
    ASSERT_EQ(saved.size(), 2u);
    for (const TAlarm& alarm : saved)
        EXPECT_EQ(DateTime::ToQDate(alarm.LastDayRung), zone.localDay);
}

// A machine asleep through the alarm's minute: on waking the clock rings it, late, and books it.
// The sleep is the program stopped (SIGSTOP) from before the alarm's minute to after it.
TEST(Ringing, AnAlarmTheMachineSleptThroughRingsOnWaking) {
    PortableCopy copy;
    const QString picture = copy.folder() + "/Pics/Sunrise.png";
    const QString alarmsFile = copy.folder() + "/Alarms.cfg";
    // Without a sound: a process stopped for half a minute may be dropped by the sound server,
    // which a machine really asleep never is.
    TAlarm alarm = pictureAlarm(QTime(7, 30), picture, {});
    // With the sound off, this test does not depend on the sound server.
    alarm.SoundOn = 0;
    writeAlarms(alarmsFile, {alarm});
    const QDate today(2026, 12, 12);
    QProcessEnvironment env;
    // The clock starts 20 s before the alarm. After the 3 s sleep below, it is stopped at about
    // 07:29:45 and, after 30 s, resumed well past 07:30.
    env.insert("BREVALON_TEST_TIME", today.toString(Qt::ISODate) + "T07:29:40");
    ClockProcess clock(copy, {}, env);
    const QString clockWindow = clock.waitForWindow();
    ASSERT_FALSE(clockWindow.isEmpty());

    // Awake for a few ticks, then asleep from about 07:29:45 of the clock's time until well
    // after 07:30:03.
    QThread::sleep(3);
    ::kill(pid_t(clock.pid()), SIGSTOP);
    // Checked while the process is stopped, so nothing can appear during the check.
    EXPECT_TRUE(alarmWindowOf(clock).isEmpty()) << "rang before its time";
    QThread::sleep(30);
    ::kill(pid_t(clock.pid()), SIGCONT);

    QString shown;
    EXPECT_TRUE(
        Desktop::waitUntil([&] { return !(shown = alarmWindowOf(clock)).isEmpty(); }, 15000))
        << "the alarm the clock slept through did not ring on waking";
    // This guard skips the grab and the click when the earlier expectation failed.
    if (!shown.isEmpty()) {
        Desktop::keep(Desktop::grab(shown), "alarm-after-sleep");
        EXPECT_TRUE(clickAway(shown));
    }
    ASSERT_EQ(clock.closeAndWait(clockWindow), 0) << clock.output().toStdString();
    const std::vector<TAlarm> saved = readAlarms(alarmsFile);
    ASSERT_EQ(saved.size(), 1u);
    // The booked day is the date given in BREVALON_TEST_TIME.
    EXPECT_EQ(DateTime::ToQDate(saved[0].LastDayRung), today);
}

// Two alarms of one minute, the first left on screen for ten seconds: closing it brings the
// second at once, and both are booked at exit.
TEST(Ringing, TheSecondAlarmOfAMinuteComesWhenTheFirstIsClosed) {
    PortableCopy copy;
    const QString alarmsFile = copy.folder() + "/Alarms.cfg";
    TAlarm first = pictureAlarm(QTime(7, 30), copy.folder() + "/Pics/Sunrise.png", {});
    first.SoundOn = 0;
    TAlarm second = pictureAlarm(QTime(7, 30), copy.folder() + "/Pics/Coffee.png", {});
    second.SoundOn = 0;
    // The two alarms differ in name and picture, so the second window can be told apart from the
    // first.
    second.Name.setText("Coffee");
    writeAlarms(alarmsFile, {first, second});
    const QDate today(2026, 12, 12);
    QProcessEnvironment env;
    // The start is three seconds before 07:30.
    env.insert("BREVALON_TEST_TIME", today.toString(Qt::ISODate) + "T07:29:57");
    ClockProcess clock(copy, {}, env);
    const QString clockWindow = clock.waitForWindow();
    ASSERT_FALSE(clockWindow.isEmpty());
    QString shown;
    ASSERT_TRUE(
        Desktop::waitUntil([&] { return !(shown = alarmWindowOf(clock)).isEmpty(); }, 15000));
    // This grab is later compared with the second window to tell the two alarms apart.
    const QImage firstPicture = Desktop::grab(shown);
    // The first window stays up for ten seconds, well inside the minute 07:30.
    QThread::sleep(10);
    ASSERT_TRUE(clickAway(shown));

    QString next;
    // Only 3 s are allowed: the second alarm must follow the close at once.
    EXPECT_TRUE(Desktop::waitUntil([&] { return !(next = alarmWindowOf(clock)).isEmpty(); }, 3000))
        << "the second alarm of the minute was lost";
    if (!next.isEmpty()) {
        const QImage secondPicture = Desktop::grab(next);
        Desktop::keep(secondPicture, "second-alarm-of-the-minute");
        EXPECT_NE(secondPicture, firstPicture) << "the first alarm came again";
        EXPECT_TRUE(clickAway(next));
    }
    QThread::sleep(3);
    // After both have been closed, a further window would be a repeat of that minute.
    EXPECT_TRUE(alarmWindowOf(clock).isEmpty()) << "an alarm of that minute rang a third time";
    ASSERT_EQ(clock.closeAndWait(clockWindow), 0) << clock.output().toStdString();
    const std::vector<TAlarm> saved = readAlarms(alarmsFile);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(DateTime::ToQDate(saved[0].LastDayRung), today);
    // Both entries are booked, in file order.
    EXPECT_EQ(DateTime::ToQDate(saved[1].LastDayRung), today);
}

// Put off by five minutes from the right button's menu, then the clock is ended by SIGTERM: the
// next start, at a moment after the snooze's, presents the alarm again.
TEST(Ringing, ASnoozedAlarmComesBackAfterARestart) {
    PortableCopy copy;
    const QString alarmsFile = copy.folder() + "/Alarms.cfg";
    TAlarm alarm = pictureAlarm(QTime(7, 30), copy.folder() + "/Pics/Sunrise.png", {});
    alarm.SoundOn = 0;
    writeAlarms(alarmsFile, {alarm});
    const QString day = QDate(2026, 12, 14).toString(Qt::ISODate);
    QProcessEnvironment env;
    env.insert("BREVALON_TEST_TIME", day + "T07:29:57");
    QImage firstPicture;
    {
        ClockProcess clock(copy, {}, env);
        ASSERT_FALSE(clock.waitForWindow().isEmpty());
        QString shown;
        ASSERT_TRUE(
            Desktop::waitUntil([&] { return !(shown = alarmWindowOf(clock)).isEmpty(); }, 15000));
        firstPicture = Desktop::grab(shown);
        QString menu;
        // The right-click is tried up to three times. Each try notes the windows that existed
        // before it, so newWindow can tell the menu apart.
        for (int attempt = 0; attempt < 3 && menu.isEmpty(); ++attempt) {
            const QStringList known = Desktop::windowsOf(clock.pid());
            Desktop::run("xdotool", {"mousemove", "--window", shown, "60", "40", "click", "3"});
            menu = Desktop::newWindow(clock.pid(), known, QSize(60, 60), 4000);
        }
        ASSERT_FALSE(menu.isEmpty()) << "no menu on the right button";
        const QRect area = Desktop::geometry(shown).united(Desktop::geometry(menu));
        Desktop::keep(
            QGuiApplication::primaryScreen()
                ->grabWindow(0, area.x() - 20, area.y() - 40, area.width() + 40, area.height() + 60)
                .toImage(),
            "snooze-menu");
        // The first item, "Snooze 5 minutes".
        Desktop::run("xdotool", {"mousemove", "--window", menu, "30", "12", "click", "1"});
        // Choosing the menu item must close the alarm window.
        ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(shown); }, 5000));
        // The test waits for the snooze file to reach its expected size before SIGTERM. That
        // proves the snooze was saved while the clock was running, not at exit.
        ASSERT_TRUE(Desktop::waitUntil(
            [&] { return QFileInfo(copy.folder() + "/Snoozes.cfg").size() == 688; }, 5000))
            << "the snooze was not saved at once";
        ::kill(pid_t(clock.pid()), SIGTERM);
        // SIGTERM must still end the process with status 0.
        ASSERT_EQ(clock.waitForExit(), 0) << clock.output().toStdString();
    }
    SnoozeList snoozes;
    // The snooze list is read with the saved alarms.
    snoozes.Open(copy.folder() + "/Snoozes.cfg", readAlarms(alarmsFile));
    ASSERT_EQ(snoozes.Items().size(), 1u);
    const QDateTime due = DateTime::ToQDateTime(snoozes.Items()[0].Due);
    // The due time must fall five minutes after a moment inside 07:30, no earlier than 07:35:02
    // and before 07:36.
    EXPECT_GE(due, QDateTime::fromString(day + "T07:35:02", Qt::ISODate));
    EXPECT_LT(due, QDateTime::fromString(day + "T07:36:00", Qt::ISODate));

    // The restart begins at 07:36:00, after the snooze's due time.
    env.insert("BREVALON_TEST_TIME", day + "T07:36:00");
    ClockProcess again(copy, {}, env);
    const QString clockWindow = again.waitForWindow();
    ASSERT_FALSE(clockWindow.isEmpty());
    QString shown;
    ASSERT_TRUE(
        Desktop::waitUntil([&] { return !(shown = alarmWindowOf(again)).isEmpty(); }, 15000))
        << "the snoozed alarm did not come back";
    // The same alarm returns, so its window matches the grab taken before the snooze.
    EXPECT_EQ(Desktop::grab(shown), firstPicture);
    ASSERT_TRUE(clickAway(shown));
    QThread::sleep(3);
    EXPECT_TRUE(alarmWindowOf(again).isEmpty()) << "it came a third time";
    ASSERT_EQ(again.closeAndWait(clockWindow), 0) << again.output().toStdString();
    snoozes.Open(copy.folder() + "/Snoozes.cfg", readAlarms(alarmsFile));
    // Once the snoozed alarm has rung and been closed, its entry is gone from the file.
    EXPECT_TRUE(snoozes.Items().empty());
}
