// Snoozes over simulated one-second ticks through the alarm editor, as the clock drives it: each
// presentation takes its time with the clock ticking inside it, and ends with the choice the
// test scripted for it (minutes to put the alarm off by, 0 to end it).
#include "AlarmTestSupport.h"

#include "alarms/AlarmBell.h"
#include "alarms/AlarmEditor.h"
#include "alarms/AlarmPoll.h"
#include "alarms/AlarmStore.h"
#include "alarms/SnoozeList.h"
#include "widgets/ErrorReport.h"

#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>

namespace {
constexpr TDateTime Second = 1.0 / (24 * 60 * 60);
const QDate Day1(2026, 12, 14);

TDateTime at(QDate day, int h, int m, int s) {
    return DateTime::FromDateAndTime(day, QTime(h, m, s));
}

// "07:35:05" of a moment, rounded to the second: ticks add up seconds in floating point.
std::string clockOf(TDateTime t) {
    return DateTime::ToQDateTime(t)
        .addMSecs(500)
        .time()
        .toString(QStringLiteral("HH:mm:ss"))
        .toStdString();
}

TAlarm daily(const char* name, QTime time) {
    TAlarm a = MakeAlarm(1, time);
    a.Name.setText(name);
    a.AudioPic = 1;
    a.DailyStartDate = at(Day1.addDays(-10), 0, 0, 0);
    return a;
}

class SnoozeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QDir().mkpath(folder());
        QLocale::setDefault(QLocale::c());
        ErrorReport::SetPresenter([this](const QString& text, const QString&) { told << text; });
    }
    void TearDown() override {
        f.reset();
        ErrorReport::SetPresenter({});
        QLocale::setDefault(QLocale::system());
        Alarms.clear();
        AlarmIsOn = false;
    }

    QString folder() const { return fRoot.path() + "/Brevalon Clock"; }
    QString snoozeFile() const { return folder() + "/Snoozes.cfg"; }

    // The program starts at `start` over `alarms` (nothing written: what the last run left).
    void start(TDateTime start, const std::vector<TAlarm>& alarms = {}) {
        if (!alarms.empty()) {
            QFile file(folder() + "/Alarms.cfg");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            WriteAlarms(file, alarms);
        }
        f.reset();
        Alarms.clear();
        now = start;
        poll = AlarmPoll();
        f = std::make_unique<TfrAlarm>();
        f->Now = [this] {
            return DateTime::ToQDateTime(now);
        };
        f->Confirm = [](const QString&) {
            return true;
        };
        f->Present = [this](const TAlarm& a, bool snoozable) {
            EXPECT_TRUE(snoozable);
            rings.emplace_back(a.Name.text().toStdString(), clockOf(now));
            // The window is modal: the clock ticks inside it until it closes.
            AlarmIsOn = true;
            for (int i = 0; i < lasting; ++i)
                step();
            AlarmIsOn = false;
            if (choices.empty())
                return 0;
            if (choices.front() < 0)
                AlarmIsOn = true; // cut short: the program ends with the window up

            const int minutes = choices.front();
            choices.pop_front();
            return minutes;
        };
        f->AwakeSince = [this] {
            return poll.AwakeSince();
        };
        poll.findDue = [this](TDateTime t) {
            return f->dueRing(t);
        };
        poll.findSkipped = [this](TDateTime from, TDateTime to) {
            return f->skippedAlarm(from, to);
        };
        f->Init();
        tick();
    }
    void tick() {
        poll.Observe(now);
        if (const int due = poll.Due(now, AlarmIsOn); due >= 0)
            f->ringAlarm(due, poll.BookingDay(), poll.Late());
    }
    void step() {
        now += Second;
        tick();
    }
    void runUntil(TDateTime end) {
        while (now < end)
            step();
    }
    QString nextDateOf(int row) const { return f->lvAlarms->topLevelItem(row)->text(3); }
    // The records of the snooze file as they lie there.
    std::vector<TSnooze> stored() const {
        std::vector<TSnooze> records;
        QFile file(snoozeFile());
        if (!file.open(QIODevice::ReadOnly))
            return records;
        TSnooze record;
        while (file.read(reinterpret_cast<char*>(&record), sizeof record) == sizeof record)
            records.push_back(record);
        return records;
    }

    QTemporaryDir fRoot;
    ScopedEnv fAppData{"APPDATA", QFile::encodeName(fRoot.path())};
    std::unique_ptr<TfrAlarm> f;
    AlarmPoll poll;
    TDateTime now = 0;
    int lasting = 3;
    std::deque<int> choices;
    std::vector<std::pair<std::string, std::string>> rings;
    QStringList told;
};

using Rings = std::vector<std::pair<std::string, std::string>>;
} // namespace

TEST_F(SnoozeTest, FiveThenTenMinutesLaterTheSameAlarmRingsAgainAndIsBookedOnce) {
    start(at(Day1, 7, 29, 50), {daily("Wake", QTime(7, 30))});
    choices = {5, 10, 0};
    runUntil(at(Day1, 7, 33, 0));
    // Put off from when the window closed, at 07:30:05.
    EXPECT_EQ(nextDateOf(0), "Snoozed until 7: 35");
    ASSERT_EQ(stored().size(), 1u) << "saved at once";
    EXPECT_EQ(stored()[0].Index, 0);
    f->SetAMPM(true);
    EXPECT_EQ(nextDateOf(0), "Snoozed until 7: 35 am");
    f->SetAMPM(false);

    runUntil(at(Day1, 7, 40, 0));
    EXPECT_EQ(nextDateOf(0), "Snoozed until 7: 45") << "put off again, still its alarm's";
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Index, 0);
    runUntil(at(Day1, 8, 30, 0));
    EXPECT_EQ(rings, (Rings{{"Wake", "07:30:02"}, {"Wake", "07:35:05"}, {"Wake", "07:45:08"}}));
    EXPECT_EQ(Alarms[0].LastDayRung, at(Day1, 0, 0, 0));
    EXPECT_EQ(nextDateOf(0), "15 Dec 2026");
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

// A once alarm deleted after playing is gone from the list, yet its snooze rings from the copy
// presented; "Dismiss" (0) on that presentation ends it for good.
TEST_F(SnoozeTest, ASnoozedOnceAlarmThatWasDeletedStillRings) {
    TAlarm pill = daily("Pill", QTime(7, 30));
    pill.AlarmMode = 0;
    pill.OnceDate = at(Day1, 0, 0, 0);
    pill.DeleteAfterPlaying = 1;
    start(at(Day1, 7, 29, 50), {pill, daily("Later", QTime(9, 0))});
    choices = {5, 0};
    runUntil(at(Day1, 7, 31, 0));
    ASSERT_EQ(Alarms.size(), 1u);
    EXPECT_EQ(nextDateOf(0), "14 Dec 2026") << "the snooze is not the next alarm's";
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Index, -1);

    runUntil(at(Day1, 8, 0, 0));
    EXPECT_EQ(rings, (Rings{{"Pill", "07:30:02"}, {"Pill", "07:35:05"}}));
    EXPECT_TRUE(stored().empty());
}

TEST_F(SnoozeTest, ASnoozeCrossesMidnightWithoutBookingTheNextDay) {
    start(at(Day1, 23, 54, 50), {daily("Late", QTime(23, 55))});
    choices = {10};
    runUntil(at(Day1.addDays(1), 0, 10, 0));
    EXPECT_EQ(rings, (Rings{{"Late", "23:55:02"}, {"Late", "00:05:05"}}));
    EXPECT_EQ(Alarms[0].LastDayRung, at(Day1, 0, 0, 0)) << "tonight's ring is still to come";
}

// The machine sleeps from 23:58 over the snooze's moment, 00:05:05: waking that day it rings at
// once; waking a day later it is dropped and told.
TEST_F(SnoozeTest, ASnoozeTheMachineSleptThroughRingsOnWakingTheSameDayOnly) {
    struct Case {
        int wakeDay; // days after the alarm's
        bool rings;
    } cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        rings.clear();
        told.clear();
        QFile::remove(snoozeFile());
        start(at(Day1, 23, 54, 50), {daily("Late", QTime(23, 55))});
        choices = {10};
        runUntil(at(Day1, 23, 58, 0));
        now = at(Day1.addDays(c.wakeDay), 8, 0, 0);
        runUntil(at(Day1.addDays(c.wakeDay), 8, 0, 10));
        EXPECT_EQ(rings.size(), c.rings ? 2u : 1u) << c.wakeDay;
        if (c.rings && rings.size() == 2) {
            EXPECT_EQ(rings[1].second, "08:00:01") << "the first tick awake";
        }
        EXPECT_EQ(told, c.rings ? QStringList()
                                : QStringList{"Snoozed alarm \"Late\" should've rung at 12: 05 am "
                                              "on 15 Dec 2026."});
        EXPECT_TRUE(stored().empty());
    }
}

// Held up by another presentation, even past midnight, a snooze rings as soon as it closes: the
// clock was running at its moment.
TEST_F(SnoozeTest, ASnoozeDueDuringAnotherPresentationRingsRightAfterIt) {
    struct Case {
        QTime wake, tea;
        int teaSeconds;
        std::string teaRings, snoozeRings;
    } cases[] = {
        {QTime(7, 30), QTime(7, 35), 20, "07:35:02", "07:35:23"},
        {QTime(23, 50), QTime(23, 55), 400, "23:55:02", "00:01:43"},
    };
    for (const Case& c : cases) {
        rings.clear();
        QFile::remove(snoozeFile());
        start(at(Day1, c.wake.hour(), c.wake.minute() - 1, 50),
              {daily("Wake", c.wake), daily("Tea", c.tea)});
        choices = {5};
        runUntil(at(Day1, c.tea.hour(), c.tea.minute(), 0));
        lasting = c.teaSeconds; // Tea stays up over the snooze's moment
        runUntil(at(Day1.addDays(1), 0, 10, 0));
        lasting = 3;
        ASSERT_EQ(rings.size(), 3u) << c.tea.toString().toStdString();
        EXPECT_EQ(rings[1], std::make_pair(std::string("Tea"), c.teaRings));
        EXPECT_EQ(rings[2], std::make_pair(std::string("Wake"), c.snoozeRings));
        EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    }
}

// The program ends while the snooze is presented again: the snooze is still in the file.
TEST_F(SnoozeTest, ASnoozePresentationCutShortByTheEndOfTheProgramKeepsIt) {
    start(at(Day1, 7, 29, 50), {daily("Wake", QTime(7, 30))});
    choices = {5, -1};
    runUntil(at(Day1, 7, 35, 10));
    ASSERT_EQ(rings.size(), 2u);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(clockOf(stored()[0].Due), "07:35:05");
}

// Snoozed, then the program ends: started again the same day after the moment, the snooze rings
// at the first tick; started the next day, it is dropped and told.
TEST_F(SnoozeTest, ASnoozeDueWhileTheProgramWasNotRunning) {
    start(at(Day1, 7, 29, 50), {daily("Wake", QTime(7, 30))});
    choices = {5};
    runUntil(at(Day1, 7, 31, 0));
    f->Save();

    choices = {5}; // and put off again, from 07:50:03 to 07:55:03
    start(at(Day1, 7, 50, 0));
    EXPECT_EQ(rings, (Rings{{"Wake", "07:30:02"}, {"Wake", "07:50:00"}}));
    EXPECT_TRUE(told.isEmpty());

    rings.clear();
    runUntil(at(Day1, 7, 51, 0));
    ASSERT_EQ(stored().size(), 1u);
    start(at(Day1.addDays(1), 6, 0, 0));
    runUntil(at(Day1.addDays(1), 6, 1, 0));
    EXPECT_TRUE(rings.empty());
    EXPECT_EQ(told,
              QStringList{"Snoozed alarm \"Wake\" should've rung at 7: 55 am on 14 Dec 2026."});
    EXPECT_TRUE(stored().empty());
}

// Deleting, editing or switching off the snoozed alarm ends its snooze; deleting another alarm
// only moves it along with its row.
TEST_F(SnoozeTest, WhatTheUserDoesToTheSnoozedAlarm) {
    struct Case {
        const char* action;
        bool ringsAgain;
    } cases[] = {
        {"delete", false}, {"edit", false}, {"switch off", false}, {"delete the other", true}};
    for (const Case& c : cases) {
        rings.clear();
        told.clear();
        QFile::remove(snoozeFile());
        start(at(Day1, 7, 29, 50), {daily("Other", QTime(9, 0)), daily("Wake", QTime(7, 30))});
        choices = {5};
        runUntil(at(Day1, 7, 31, 0));
        ASSERT_EQ(nextDateOf(1), "Snoozed until 7: 35") << c.action;

        const std::string action = c.action;
        if (action == "delete" || action == "delete the other") {
            f->lvAlarms->setCurrentItem(f->lvAlarms->topLevelItem(action == "delete" ? 1 : 0));
            f->tbDeleteAlarmClick();
        } else if (action == "edit") {
            f->lvAlarms->setCurrentItem(f->lvAlarms->topLevelItem(1));
            f->tbEditSelected->click();
            f->tbEditSelected->click();
        } else {
            f->lvAlarms->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        }
        if (c.ringsAgain) {
            ASSERT_EQ(Alarms.size(), 1u);
            EXPECT_EQ(nextDateOf(0), "Snoozed until 7: 35");
            ASSERT_EQ(stored().size(), 1u);
            EXPECT_EQ(stored()[0].Index, 0) << "saved with its new place";
        } else {
            EXPECT_TRUE(stored().empty()) << c.action;
        }
        runUntil(at(Day1, 7, 40, 0));
        EXPECT_EQ(rings.size(), c.ringsAgain ? 2u : 1u) << c.action;
        EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    }
}
