/*
 * Tests the texts of a presentation, how a location is classified, how web addresses keep their
 * scheme, and how RingTheBell books, deletes and reports alarms through BellHooks. Morning drives
 * RingTheBell from CheckAlarm second by second and lets a presentation run later ticks from inside
 * itself. The globals AlarmIsOn and SoundIsOn decide what such a nested tick may do.
 */
#include "AlarmTestSupport.h"

#include "alarms/AlarmBell.h"
#include "alarms/AlarmSchedule.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Every test alarm rings at 7:30 with AudioPic 1; only its name and picture path vary.
TAlarm pictureAlarm(const char* name, const char* visual) {
    TAlarm a = MakeAlarm(1, QTime(7, 30));
    a.Name.setText(QString::fromUtf8(name));
    a.VisualFile.setText(QString::fromUtf8(visual));
    a.AudioPic = 1;
    return a;
}

// Ticks of one morning with presentations that may last several ticks: while one is up, the
// ticks that fall inside it run from its window's event loop, as they do on the desktop.
class Morning {
public:
    explicit Morning(std::vector<TAlarm>& alarms)
        : fAlarms(alarms) {
        // Stands in for a presentation window: while it is up, AlarmIsOn is true and up to
        // `lasting` later ticks run nested, never past second 59.
        fHooks.Execute = [this](const TAlarm& alarm) {
            presented.push_back(alarm.Name.text());
            AlarmIsOn = true;
            // tick moves fSecond, so starting from second 0 with lasting 3 this loop runs ticks 1,
            // 2 and 3.
            for (int i = 0; i < lasting && fSecond < 59; ++i)
                tick(fSecond + 1);
            AlarmIsOn = false;
            return 0;
        };
        // Erases from the same vector that CheckAlarm reads, which shifts the indices of later
        // alarms.
        fHooks.DeleteAlarm = [this](int index) {
            fAlarms.erase(fAlarms.begin() + index);
        };
        fHooks.Tell = [this](const QString& message) {
            told.push_back(message);
        };
    }

    // Ticks every second up to `last` that has not ticked yet.
    void runUntil(int last) {
        // Seconds already ticked inside a presentation are skipped, since fSecond has moved past
        // them.
        while (fSecond < last)
            tick(fSecond + 1);
    }

    void tick(int second) {
        fSecond = second;
        const TDateTime now = At(2026, 12, 14, QTime(7, 30, second));
        // While SoundIsOn is set, the tick neither checks nor rings.
        if (!SoundIsOn)
            RingTheBell(CheckAlarm(false, now, -1, fAlarms), fAlarms, now, fHooks);
    }

    int lasting = 0; // ticks each presentation stays up
    QStringList presented;
    QStringList told;

private:
    std::vector<TAlarm>& fAlarms;
    BellHooks fHooks;
    // Starts at -1 so that the first tick of runUntil is second 0.
    int fSecond = -1;
};
} // namespace

TEST(AlarmBell, TextsOfAPresentation) {
    struct Case {
        const char* visual;
        const char* name;
        const char* shown;
    } cases[] = {
        {"C:\\pics\\cat.jpg", "Cat", " cat.jpg "},
        {"/home/ann/Pics/Stretch your legs", "Walk", " Stretch your legs "},
        {"D:photo.png", "x", " photo.png "},
        {"", "Wake", " Rinnnng... (Wake) "},
        {" \t ", "Wake", " Rinnnng... (Wake) "},
        // A name is not a path: its colon cuts nothing.
        {"", "Tea 4:30", " Rinnnng... (Tea 4:30) "},
    };
    // The shown text is the last part of the path after a backslash, slash or drive colon, padded
    // with spaces. A blank path shows the alarm's name instead.
    for (const Case& c : cases)
        EXPECT_EQ(PictureAlarmText(pictureAlarm(c.name, c.visual)), QString::fromUtf8(c.shown))
            << c.visual;
    // The fallback text has no trailing space.
    EXPECT_EQ(LocationFallbackText(pictureAlarm("Wake", "")), " Rinnnng... (Wake)");
}

TEST(AlarmBell, LocationKinds) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/notes.txt";
    // Creates an empty file so that the path exists as a local file.
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QString location;
        LocationKind kind;
    } cases[] = {
        {"http://example.org/wake up", LocationKind::WebAddress},
        {"http://", LocationKind::WebAddress},
        {"HTTP://example.org", LocationKind::WebAddress},
        {"https://example.org", LocationKind::WebAddress},
        {"HTTPS://example.org", LocationKind::WebAddress},
        {"https:/example.org", LocationKind::Missing},
        {" http://example.org", LocationKind::Missing},
        {file, LocationKind::LocalFile},
        {dir.path(), LocationKind::Missing},
        {dir.path() + "/gone.txt", LocationKind::Missing},
        {"", LocationKind::Missing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyLocation(c.location), c.kind) << c.location.toStdString();
}

// The web-address field: a typed scheme is kept, a bare address gets "http://", and what is
// stored shows again as it was typed.
TEST(AlarmBell, WebAddressesKeepTheirScheme) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"example.org", "http://example.org"},
        {"https://example.org", "https://example.org"},
        {"HTTPS://example.org", "HTTPS://example.org"},
        {"http://example.org", "http://example.org"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsWebAddress(c.typed), c.stored) << c.typed;
        EXPECT_EQ(AsWebAddress(TypedWebAddress(c.stored)), c.stored) << c.typed;
    }
    EXPECT_EQ(TypedWebAddress("http://example.org"), "example.org");
}

TEST(AlarmBell, BooksOnlyAfterThePresentationAndDeletesFlaggedOnceAlarms) {
    std::vector<TAlarm> alarms{pictureAlarm("Once", ""), pictureAlarm("Daily", "")};
    alarms[0].AlarmMode = 0;
    alarms[0].DeleteAfterPlaying = alarms[1].DeleteAfterPlaying = 1;
    const TDateTime now = At(2026, 12, 14, QTime(7, 30, 2));

    std::vector<double> bookedDuring;
    BellHooks hooks;
    // Records every alarm's LastDayRung while the presentation is up, which proves that booking
    // comes after it.
    hooks.Execute = [&](const TAlarm&) {
        for (const TAlarm& a : alarms)
            bookedDuring.push_back(a.LastDayRung);
        return 0;
    };
    hooks.DeleteAlarm = [&](int index) {
        alarms.erase(alarms.begin() + index);
    };
    // A Tell here would mean that an internal error was reported.
    hooks.Tell = [](const QString&) {
        FAIL();
    };

    RingTheBell(1, alarms, now, hooks);
    EXPECT_EQ(alarms[1].LastDayRung, Day(2026, 12, 14));
    // Alarm 0 has AlarmMode 0 and is deleted. Alarm 1 has the same flag but mode 1, so it stays.
    RingTheBell(0, alarms, now, hooks);
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0].Name.text(), "Daily");
    // Two snapshots of two alarms: {0, 0} during the first ring and {0, booked day} during the
    // second.
    EXPECT_EQ(bookedDuring, (std::vector<double>{0, 0, 0, Day(2026, 12, 14)}));

    // Nothing happens for an index out of range or while a presentation is up.
    int executed = 0;
    hooks.Execute = [&](const TAlarm&) {
        ++executed;
        return 0;
    };
    // -1 is below the range, and 1 equals the size left after the deletion.
    RingTheBell(-1, alarms, now, hooks);
    RingTheBell(1, alarms, now, hooks);
    AlarmIsOn = true;
    RingTheBell(0, alarms, now, hooks);
    AlarmIsOn = false;
    EXPECT_EQ(executed, 0);
}

TEST(AlarmBell, AnAlarmGoneDuringItsPresentationIsReportedNotBooked) {
    std::vector<TAlarm> alarms{pictureAlarm("Only", "")};
    QStringList told;
    BellHooks hooks;
    // Empties the list while the alarm is up, so index 0 no longer exists once the presentation
    // ends.
    hooks.Execute = [&](const TAlarm&) {
        alarms.clear();
        return 0;
    };
    hooks.DeleteAlarm = [](int) {
        FAIL();
    };
    hooks.Tell = [&](const QString& message) {
        told << message;
    };
    RingTheBell(0, alarms, At(2026, 12, 14, QTime(7, 30, 2)), hooks);
    EXPECT_EQ(told, QStringList{"Internal error 1001 - 0/0"});
}

TEST(AlarmBell, AlarmsOfTheSameMinute) {
    struct Case {
        const char* what;
        int lasting;          // ticks the first presentation stays up
        bool secondPresented; // within the two-second window of the minute
    } cases[] = {
        {"first ends before the next tick (an opened location)", 0, true},
        {"first still up at the next tick", 1, false},
    };
    // Both alarms fall on 7:30. With lasting 1, the next tick falls inside the presentation of
    // First, where AlarmIsOn turns everything away, and Second is never presented.
    for (const Case& c : cases) {
        std::vector<TAlarm> alarms{pictureAlarm("First", ""), pictureAlarm("Second", "")};
        Morning morning(alarms);
        morning.lasting = c.lasting;
        morning.runUntil(6);
        const QStringList expected =
            c.secondPresented ? QStringList{"First", "Second"} : QStringList{"First"};
        EXPECT_EQ(morning.presented, expected) << c.what;
        EXPECT_EQ(alarms[0].LastDayRung, Day(2026, 12, 14)) << c.what;
    }
}

TEST(AlarmBell, AnAlarmStillShowingIsNotPresentedTwice) {
    // At :03 the alarm is still due (not booked yet) but its window is up.
    std::vector<TAlarm> alarms{pictureAlarm("Wake", "")};
    Morning morning(alarms);
    morning.lasting = 3;
    // Ticks 1 to 3 run inside the presentation and are turned away by AlarmIsOn. Afterwards the
    // alarm is booked, so ticks 4 to 6 present nothing.
    morning.runUntil(6);
    EXPECT_EQ(morning.presented, QStringList{"Wake"});
    EXPECT_EQ(alarms[0].LastDayRung, Day(2026, 12, 14));
    EXPECT_TRUE(morning.told.isEmpty());
}
