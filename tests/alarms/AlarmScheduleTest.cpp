/*
 * Tests the alarm schedule functions against fixed calendar cases. MatchDates decides whether a
 * day fits an alarm's mode rules, NextDateRing finds the next day it will ring, CheckAlarm picks
 * the alarm due in the current second, and CheckSkippedAlarm finds one whose moment a clock jump
 * stepped over. MissedAlarmMessage and RemoveExpiredAlarms cover start-up. Alarms come from
 * MakeAlarm with a mode (0 once, 1 daily, 2 weekly, 3 monthly, going by the fields each case
 * sets). Each test is independent, except that the time-zone test changes TZ and must put it back
 * before the others run.
 */
#include "AlarmTestSupport.h"

#include "alarms/AlarmSchedule.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace {
// NextDateRing answers 0 when it finds no day, and that becomes an invalid QDate, so "nothing" can
// be compared with QDate().
QDate nextDate(const TAlarm& a, TDateTime now) {
    const TDateTime next = NextDateRing(a, now);
    return next == 0 ? QDate() : DateTime::ToQDate(next);
}

// Builds a monthly alarm on the "n-th weekday" rule (MonthlyThe = 1): the1 is the count, with 5
// meaning the last one, and the2 is the weekday with Monday as 1, as the Friday and Monday cases
// below show.
TAlarm monthly(int the1, int the2) {
    TAlarm a = MakeAlarm(3, QTime(9, 0));
    a.MonthlyThe = 1;
    a.MonthlyThe1 = the1;
    a.MonthlyThe2 = the2;
    // A flag byte 'N' reads as set and 'F' as clear (see the weekday flags below), so this selects
    // all twelve months.
    std::memset(a.MonthlyMonths.Flags, 'N', 12);
    return a;
}
} // namespace

TEST(AlarmSchedule, DateRules) {
    TAlarm daily = MakeAlarm(1, QTime(7, 30));
    daily.DailyEvery = 3;
    // Matches every third day counted from the start day: offsets 0, 3 and 6 match, 4 does not. A
    // year later is 365 days, not a multiple of 3, while 366 = 3 × 122 is.
    daily.DailyStartDate = Day(2026, 1, 2);

    TAlarm weekdays = MakeAlarm(2, QTime(7, 30));
    weekdays.WeeklyWeekdays.Length = 0; // never maintained: flags are read by position
    std::memcpy(weekdays.WeeklyWeekdays.Flags, "NNNNNFF", 7);
    weekdays.WeeklyStartDate = Day(2026, 1, 1);

    // Every two weeks on Mondays from ISO week 51 of 2026, a year of 53 weeks.
    TAlarm fortnightly = MakeAlarm(2, QTime(7, 30));
    fortnightly.WeeklyEvery = 2;
    // Set(1, true) is Monday. In the cases, the week numbered 53 and week 1 of the next year are
    // consecutive, yet both match. That pins the rule to the parity of ISO week numbers counted
    // from the start week, not to weeks elapsed.
    fortnightly.WeeklyWeekdays.Set(1, true);
    fortnightly.WeeklyStartDate = Day(2026, 12, 14);

    TAlarm day31 = MakeAlarm(3, QTime(7, 30));
    day31.MonthlyDay = 31;
    std::memset(day31.MonthlyMonths.Flags, 'N', 12);

    TAlarm once = MakeAlarm(0, QTime(7, 30));
    once.OnceDate = At(2026, 5, 5, QTime(13, 0)); // a fraction from the day it was made

    // Out-of-range settings: an interval of 0 is read as every day, while mode 7, a sixth weekday
    // count and weekday 0 never match.
    TAlarm zeroEvery = daily;
    zeroEvery.DailyEvery = 0;
    TAlarm mode7 = MakeAlarm(7, QTime(7, 30));
    TAlarm badThe = monthly(6, 1);
    TAlarm badWeekday = monthly(1, 0);

    struct Case {
        const char* what;
        // Holds a reference to the local alarms above, so the cases must not outlive them.
        const TAlarm& alarm;
        QDate day;
        bool matches;
    };
    const Case cases[] = {
        {"every 3 days, the start day", daily, {2026, 1, 2}, true},
        {"every 3 days, day 4", daily, {2026, 1, 5}, true},
        {"every 3 days, day 7", daily, {2026, 1, 8}, true},
        {"every 3 days, between", daily, {2026, 1, 6}, false},
        {"every 3 days, before the start", daily, {2026, 1, 1}, false},
        {"every 3 days, a year on", daily, {2027, 1, 2}, false}, // 365 days: not a multiple
        {"every 3 days, 366 days on", daily, {2027, 1, 3}, true},
        {"every 0 days counts as every day", zeroEvery, {2026, 1, 3}, true},
        {"weekdays, a Friday", weekdays, {2026, 1, 9}, true},
        {"weekdays, a Saturday", weekdays, {2026, 1, 10}, false},
        {"weekdays, a Monday", weekdays, {2026, 1, 12}, true},
        {"fortnightly, week 51", fortnightly, {2026, 12, 14}, true},
        {"fortnightly, week 52", fortnightly, {2026, 12, 21}, false},
        {"fortnightly, week 53", fortnightly, {2026, 12, 28}, true},
        {"fortnightly, week 1 of the next year", fortnightly, {2027, 1, 4}, true},
        {"fortnightly, week 2 of the next year", fortnightly, {2027, 1, 11}, false},
        {"fortnightly, before the start", fortnightly, {2026, 11, 30}, false},
        {"day 31 in January", day31, {2026, 1, 31}, true},
        {"day 31 never in April", day31, {2026, 4, 30}, false},
        {"once, its day", once, {2026, 5, 5}, true},
        {"once, the next day", once, {2026, 5, 6}, false},
        {"mode 7 never", mode7, {2026, 1, 2}, false},
        {"a sixth weekday never", badThe, {2026, 6, 1}, false},
        {"weekday 0 never", badWeekday, {2026, 6, 1}, false},
    };
    // Each day is passed at noon.
    for (const Case& c : cases)
        EXPECT_EQ(MatchDates(At(c.day.year(), c.day.month(), c.day.day(), QTime(12, 0)), c.alarm),
                  c.matches)
            << c.what;
}

// A count of 5 means the last such weekday: in a month with four Fridays the fourth matches, and
// in one with five only the fifth does.
TEST(AlarmSchedule, NthWeekdayOfTheMonth) {
    const TAlarm lastFriday = monthly(5, 5);
    const TAlarm secondMonday = monthly(2, 1);
    struct Case {
        const TAlarm& alarm;
        QDate day;
        bool matches;
    };
    const Case cases[] = {
        {lastFriday, {2026, 1, 30}, true},   // January 2026 has five Fridays
        {lastFriday, {2026, 1, 23}, false},  // the fourth is not the last there
        {lastFriday, {2026, 2, 27}, true},   // February has four: the fourth is the last
        {secondMonday, {2026, 6, 8}, true},  // June 2026 starts on a Monday
        {secondMonday, {2026, 9, 14}, true}, // September 2026 starts on a Tuesday
        {secondMonday, {2026, 9, 7}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchDates(Day(c.day.year(), c.day.month(), c.day.day()), c.alarm), c.matches)
            << c.day.toString(Qt::ISODate).toStdString();
}

TEST(AlarmSchedule, NextDateToRing) {
    TAlarm day31 = MakeAlarm(3, QTime(7, 30));
    day31.MonthlyDay = 31;
    std::memset(day31.MonthlyMonths.Flags, 'N', 12);
    // Day 31 skips thirty-day months: looking from the 1st of April, the next ring is the 31st of
    // May.
    EXPECT_EQ(nextDate(day31, At(2026, 4, 1, QTime(8, 0))), QDate(2026, 5, 31));

    TAlarm newYearsEve = MakeAlarm(3, QTime(23, 0));
    newYearsEve.MonthlyDay = 31;
    newYearsEve.MonthlyMonths.Set(12, true);
    // On the last selected day itself the answer is that day until its time has passed. After that
    // the search runs into the next year.
    EXPECT_EQ(nextDate(newYearsEve, At(2028, 12, 31, QTime(22, 0))), QDate(2028, 12, 31));
    EXPECT_EQ(nextDate(newYearsEve, At(2028, 12, 31, QTime(23, 30))), QDate(2029, 12, 31));

    TAlarm daily = MakeAlarm(1, QTime(8, 0));
    daily.DailyStartDate = Day(2026, 1, 1);
    EXPECT_EQ(nextDate(daily, At(2026, 3, 3, QTime(7, 59))), QDate(2026, 3, 3));
    EXPECT_EQ(nextDate(daily, At(2026, 3, 3, QTime(8, 0))), QDate(2026, 3, 3)); // the same ms
    // Exactly the alarm time still counts as today; thirty seconds later the next ring is
    // tomorrow.
    EXPECT_EQ(nextDate(daily, At(2026, 3, 3, QTime(8, 0, 30))), QDate(2026, 3, 4));
    // Booking today in LastDayRung moves the next ring to tomorrow even before today's time.
    daily.LastDayRung = Day(2026, 3, 3);
    EXPECT_EQ(nextDate(daily, At(2026, 3, 3, QTime(7, 0))), QDate(2026, 3, 4));
    daily.Enabled = 0; // does not matter here
    EXPECT_EQ(nextDate(daily, At(2026, 3, 3, QTime(7, 0))), QDate(2026, 3, 4));

    // Beyond the end of next year there is nothing yet.
    daily.DailyStartDate = Day(2028, 1, 2);
    // A start more than a year and a half ahead is out of reach; half a year later the same start
    // is found.
    EXPECT_EQ(nextDate(daily, At(2026, 6, 1, QTime(7, 0))), QDate());
    EXPECT_EQ(nextDate(daily, At(2027, 6, 1, QTime(7, 0))), QDate(2028, 1, 2));

    // A weekly alarm with no weekday, and a once alarm whose moment has passed, give no date.
    TAlarm noWeekday = MakeAlarm(2, QTime(7, 0));
    EXPECT_EQ(nextDate(noWeekday, At(2026, 6, 1, QTime(6, 0))), QDate());
    TAlarm pastOnce = MakeAlarm(0, QTime(7, 0));
    pastOnce.OnceDate = Day(2026, 6, 1);
    EXPECT_EQ(nextDate(pastOnce, At(2026, 6, 1, QTime(7, 30))), QDate());
}

// CheckAlarm returns the lowest index of an enabled alarm that is not booked today, whose hour and
// minute match and whose second is 2 or 3, up to 3.999. So 07:30:01.999 and 07:30:04 miss. The
// third argument narrows the check to one index, and the fifth skips the alarm being edited.
TEST(AlarmSchedule, DueInTheSecondAndThirdSecondOfItsMinuteOnly) {
    TAlarm daily = MakeAlarm(1, QTime(7, 30, 45)); // its own seconds are ignored
    daily.DailyStartDate = Day(2026, 1, 1);
    TAlarm disabled = daily;
    disabled.Enabled = 0;
    // Index 0 is disabled, so the first match is index 1 even though index 2 is identical.
    const std::vector<TAlarm> alarms = {disabled, daily, daily};
    struct Case {
        QTime time;
        int due;
    };
    for (const Case c :
         {Case{QTime(7, 30, 1, 999), -1}, Case{QTime(7, 30, 2), 1}, Case{QTime(7, 30, 3, 900), 1},
          Case{QTime(7, 30, 4), -1}, Case{QTime(7, 31, 2), -1}, Case{QTime(8, 30, 2), -1}})
        EXPECT_EQ(CheckAlarm(false, At(2026, 3, 3, c.time), -1, alarms), c.due)
            << c.time.toString("hh:mm:ss.zzz").toStdString();

    const TDateTime due = At(2026, 3, 3, QTime(7, 30, 2));
    EXPECT_EQ(CheckAlarm(false, due, 2, alarms), 2);     // only that alarm
    EXPECT_EQ(CheckAlarm(false, due, 0, alarms), -1);    // disabled
    EXPECT_EQ(CheckAlarm(false, due, -1, alarms, 1), 2); // the one being edited never rings
    std::vector<TAlarm> rung = alarms;
    // With both booked for today nothing is due; an empty list is never due either.
    rung[1].LastDayRung = rung[2].LastDayRung = Day(2026, 3, 3);
    EXPECT_EQ(CheckAlarm(false, due, -1, rung), -1);
    EXPECT_EQ(CheckAlarm(false, due, -1, {}), -1);
    // At start: its time has passed today.
    EXPECT_EQ(CheckAlarm(true, At(2026, 3, 3, QTime(7, 31)), -1, alarms), 1);
    // With the first argument true, an alarm whose time has already passed today is due at any
    // later second. At exactly its minute it is not due in that mode.
    EXPECT_EQ(CheckAlarm(true, At(2026, 3, 3, QTime(7, 30)), -1, alarms), -1);
}

TEST(AlarmSchedule, StartUpNoticeAndExpiry) {
    TAlarm missed = MakeAlarm(0, QTime(7, 0));
    missed.OnceDate = Day(2026, 3, 3);
    missed.DeleteAfterExpiration = 1;
    missed.Name.setText("Pills");
    TAlarm alsoExpired = missed;
    alsoExpired.OnceDate = Day(2026, 3, 1);
    TAlarm keep = missed;
    keep.OnceDate = Day(2026, 3, 4);
    TAlarm notFlagged = alsoExpired;
    notFlagged.DeleteAfterExpiration = 0;
    std::vector<TAlarm> alarms = {missed, alsoExpired, keep, notFlagged};

    const TDateTime nine = At(2026, 3, 3, QTime(9, 0));
    // The time is printed in 12-hour form with a space after the colon and an am/pm suffix; 12:05
    // is pm.
    EXPECT_EQ(MissedAlarmMessage(nine, alarms),
              "Alarm \"Pills\" should've rung earlier (at 7: 00 am) today.");
    TAlarm evening = missed;
    evening.AlarmTime = At(2026, 1, 1, QTime(12, 5));
    EXPECT_EQ(MissedAlarmMessage(At(2026, 3, 3, QTime(13, 0)), {evening}),
              "Alarm \"Pills\" should've rung earlier (at 12: 05 pm) today.");
    // Before the once alarm's time there is nothing to report.
    EXPECT_EQ(MissedAlarmMessage(At(2026, 3, 3, QTime(6, 0)), alarms), QString());

    std::vector<int> deleted;
    // The callback must really erase. After alarm 0 goes, the next expired alarm slides into slot
    // 0 and is reported there, giving {0, 0}. The future alarm and the one without
    // DeleteAfterExpiration stay.
    RemoveExpiredAlarms(nine, alarms, [&](int i) {
        deleted.push_back(i);
        alarms.erase(alarms.begin() + i);
    });
    // The two expired ones in a row both go; each alarm is looked at once.
    EXPECT_EQ(deleted, (std::vector<int>{0, 0}));
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_EQ(alarms[0].OnceDate, Day(2026, 3, 4));
    EXPECT_EQ(alarms[1].DeleteAfterExpiration, 0);
}

// Where the clocks change, the schedule follows the wall clock: a time skipped in spring does
// not ring that day, and a time met twice in autumn rings once.
TEST(AlarmSchedule, DaysWhenTheClocksChange) {
    // The optional allows the override to be dropped before the final tzset. tzset makes the C
    // library read TZ again, here and at the end.
    std::optional<ScopedEnv> tz(std::in_place, "TZ", QByteArray("Europe/Berlin"));
    tzset();
    TAlarm daily = MakeAlarm(1, QTime(2, 30));
    daily.DailyStartDate = Day(2026, 1, 1);
    std::vector<TAlarm> alarms = {daily};

    // 29 March 2026: 02:00 becomes 03:00. Every second from 00:00 to 04:00 UTC.
    int rings = 0;
    // Walks every UTC second across the spring gap; local 02:30 never happens, so the alarm is
    // never due.
    for (qint64 s = 0; s < 4 * 3600; ++s) {
        const QDateTime utc = QDateTime(QDate(2026, 3, 29), QTime(0, 0), Qt::UTC).addSecs(s);
        rings += CheckAlarm(false, DateTime::FromQDateTime(utc), -1, alarms) == 0;
    }
    EXPECT_EQ(rings, 0);
    // The next-date search still names that day, although no second of it reaches 02:30.
    EXPECT_EQ(nextDate(daily, At(2026, 3, 29, QTime(1, 0))), QDate(2026, 3, 29));

    // 25 October 2026: 02:30 comes twice; after ringing the first time the day is booked.
    const QDateTime first(QDate(2026, 10, 25), QTime(0, 30, 2), Qt::UTC);
    // 00:30:02 UTC reads as 02:30:02 in summer time; an hour later, in winter time, it reads as
    // 02:30:02 again, which the next line confirms.
    const QDateTime second = first.addSecs(3600);
    EXPECT_EQ(DateTime::ToQTime(DateTime::FromQDateTime(second)), QTime(2, 30, 2));
    EXPECT_EQ(CheckAlarm(false, DateTime::FromQDateTime(first), -1, alarms), 0);
    // The booking made after the first ring is what keeps the repeated 02:30 from ringing a second
    // time.
    alarms[0].LastDayRung = Day(2026, 10, 25);
    EXPECT_EQ(CheckAlarm(false, DateTime::FromQDateTime(second), -1, alarms), -1);
    // Restores the previous TZ before tzset, so later tests see the usual zone.
    tz.reset();
    tzset();
}

// CheckSkippedAlarm counts an alarm when its hh:mm:02 moment on a day it matches satisfies from <
// moment ≤ to. It returns the lowest such index that is enabled, not booked that day and not the
// edited one. In the cases, from 07:30:02 excludes the 07:30 alarm, while to 07:30:02 includes it.
TEST(AlarmSchedule, AForwardJumpFindsTheAlarmsWhoseMomentItSteppedOver) {
    const auto at = [](int h, int m, int s, int day = 14) {
        return DateTime::FromDateAndTime(QDate(2026, 12, day), QTime(h, m, s));
    };
    TAlarm early = MakeAlarm(1, QTime(7, 30)); // due from 07:30:02
    TAlarm later = MakeAlarm(1, QTime(7, 45, 50));
    // Index 0 never matches a Monday, so the answers below start at index 1.
    TAlarm sunday = MakeAlarm(2, QTime(7, 0)); // 14 December 2026 is a Monday
    sunday.WeeklyWeekdays.Set(7, true);
    const std::vector<TAlarm> alarms{sunday, early, later};
    const struct {
        TDateTime from, to;
        int due;
    } cases[] = {
        {at(7, 0, 0), at(7, 50, 0), 1},      // the lowest index of those stepped over
        {at(7, 30, 2), at(7, 50, 0), 2},     // a moment at the start was a regular tick's
        {at(7, 29, 0), at(7, 30, 2), 1},     // one at the end is inside
        {at(7, 29, 0), at(7, 30, 1), -1},    // not yet
        {at(23, 0, 0, 13), at(7, 31, 0), 1}, // from the evening before
        {at(23, 0, 0, 13), at(6, 0, 0), -1}, // yesterday's moments are not today's
        {at(7, 40, 0), at(7, 45, 2), 2},     // seconds of the alarm time do not count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DateTime::ToQDateTime(c.from).toString().toStdString() + " -> " +
                     DateTime::ToQDateTime(c.to).toString().toStdString());
        EXPECT_EQ(CheckSkippedAlarm(c.from, c.to, alarms), c.due);
    }
    std::vector<TAlarm> rung = alarms;
    rung[1].LastDayRung = Day(2026, 12, 14);
    // Booking the earlier alarm passes the answer on to index 2. Disabling that one as well leaves
    // nothing.
    EXPECT_EQ(CheckSkippedAlarm(at(7, 0, 0), at(7, 50, 0), rung), 2) << "rung today already";
    rung[2].Enabled = 0;
    EXPECT_EQ(CheckSkippedAlarm(at(7, 0, 0), at(7, 50, 0), rung), -1);
    EXPECT_EQ(CheckSkippedAlarm(at(7, 0, 0), at(7, 50, 0), alarms, 1), 2) << "being edited";
}
