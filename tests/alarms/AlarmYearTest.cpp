// Days of one-second ticks through the alarm step and the booking, in a time zone that changes
// its clocks, with a presentation that ends at once: every alarm rings on exactly the days its
// rule matches, once each, at its minute's second 2, or at the first tick after a gap in the
// wall clock (the hour a spring-forward skips, a suspend) that stepped over its moment.
// BREVALON_YEAR_DAYS=366 runs a whole year (./dev soak); by default two weeks around each change.
#include "AlarmTestSupport.h"

#include "alarms/AlarmBell.h"
#include "alarms/AlarmPoll.h"
#include "alarms/AlarmSchedule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>

namespace {
time_t localEpoch(QDate date, QTime time) {
    std::tm t{};
    t.tm_year = date.year() - 1900;
    t.tm_mon = date.month() - 1;
    t.tm_mday = date.day();
    t.tm_hour = time.hour();
    t.tm_min = time.minute();
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TDateTime localNow(time_t at) {
    std::tm t{};
    localtime_r(&at, &t);
    return DateTime::FromDateAndTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                                     QTime(t.tm_hour, t.tm_min, t.tm_sec));
}

TAlarm named(TAlarm a, const char* name) {
    a.Name.setText(name);
    return a;
}

// One alarm of every rule, two on the hour a spring-forward skips, one never enabled.
std::vector<TAlarm> alarmsFrom(QDate first) {
    TAlarm once = named(MakeAlarm(0, QTime(8, 15)), "once");
    once.OnceDate = DateTime::FromDateAndTime(first.addDays(3), QTime(0, 0));
    once.DeleteAfterPlaying = 1;
    TAlarm every3 = named(MakeAlarm(1, QTime(6, 45)), "every3");
    every3.DailyEvery = 3;
    every3.DailyStartDate = DateTime::FromDateAndTime(first.addDays(-1), QTime(0, 0));
    TAlarm fortnight = named(MakeAlarm(2, QTime(7, 30)), "fortnight");
    fortnight.WeeklyEvery = 2;
    fortnight.WeeklyStartDate = DateTime::FromDateAndTime(first, QTime(0, 0));
    for (const int day : {1, 3, 5})
        fortnight.WeeklyWeekdays.Set(day, true);
    TAlarm day31 = named(MakeAlarm(3, QTime(12, 0)), "day31");
    day31.MonthlyDay = 31;
    std::memset(day31.MonthlyMonths.Flags, 'N', 12);
    TAlarm lastSunday = named(MakeAlarm(3, QTime(2, 30)), "lastSunday");
    lastSunday.MonthlyThe = 1;
    lastSunday.MonthlyThe1 = 5;
    lastSunday.MonthlyThe2 = 7;
    std::memset(lastSunday.MonthlyMonths.Flags, 'N', 12);
    TAlarm nightly = named(MakeAlarm(1, QTime(2, 30)), "nightly");
    TAlarm midnight = named(MakeAlarm(1, QTime(0, 0)), "midnight");
    TAlarm off = named(MakeAlarm(1, QTime(9, 0)), "off");
    off.Enabled = 0;
    return {once, every3, fortnight, day31, lastSunday, nightly, midnight, off};
}

struct Simulation {
    std::vector<TAlarm> alarms;
    std::map<std::string, std::vector<TDateTime>> rings;
    // Each gap in the wall clock between two ticks: the local time before and after it.
    std::vector<std::pair<TDateTime, TDateTime>> gaps;
    qint64 ticks = 0;

    // Ticks every second from `from` to `to`, except while the machine sleeps.
    void run(time_t from, time_t to, std::pair<time_t, time_t> sleep) {
        AlarmPoll poll;
        poll.findDue = [this](TDateTime now) {
            return CheckAlarm(false, now, -1, alarms);
        };
        poll.findSkipped = [this](TDateTime a, TDateTime b) {
            return CheckSkippedAlarm(a, b, alarms);
        };
        BellHooks hooks;
        TDateTime now = 0, previous = 0;
        hooks.Execute = [&](const TAlarm& a) {
            rings[a.Name.text().toStdString()].push_back(now);
            return 0;
        };
        hooks.DeleteAlarm = [&](int i) {
            alarms.erase(alarms.begin() + i);
        };
        hooks.Tell = [](const QString& m) {
            ADD_FAILURE() << m.toStdString();
        };
        for (time_t t = from; t < to; ++t) {
            if (t > sleep.first && t < sleep.second)
                continue;
            now = localNow(t);
            if (previous != 0 && (now - previous) * DateTime::MsecsPerDay > 1500)
                gaps.emplace_back(previous, now);
            previous = now;
            ++ticks;
            poll.Observe(now);
            if (const int due = poll.Due(now, false); due >= 0)
                RingTheBell(due, alarms, now, hooks);
        }
    }

    // When `alarm` should ring on `day`: second 2 of its minute, or the first tick after a gap
    // that stepped over that moment.
    TDateTime expectedRing(const TAlarm& alarm, QDate day) const {
        const QTime t = DateTime::ToQTime(alarm.AlarmTime);
        const TDateTime moment = DateTime::FromDateAndTime(day, QTime(t.hour(), t.minute(), 2));
        for (const auto& [before, after] : gaps)
            if (before < moment && moment <= after)
                return after;
        return moment;
    }
};

std::string text(TDateTime moment) {
    return DateTime::ToQDateTime(moment).toString(Qt::ISODate).toStdString();
}

// Runs whole days from `first` for `days`, sleeping from 06:00 to 09:00 on the sixth, and checks
// every alarm's rings against its rule.
Simulation simulate(QDate first, int days) {
    Simulation sim;
    sim.alarms = alarmsFrom(first);
    const std::vector<TAlarm> rules = sim.alarms;
    const QDate sleepDay = first.addDays(5);
    sim.run(localEpoch(first, QTime(0, 0)), localEpoch(first.addDays(days), QTime(0, 0)),
            {localEpoch(sleepDay, QTime(6, 0)), localEpoch(sleepDay, QTime(9, 0))});

    for (const TAlarm& rule : rules) {
        const std::string name = rule.Name.text().toStdString();
        SCOPED_TRACE(name);
        std::vector<TDateTime> expected;
        for (QDate day = first; day < first.addDays(days); day = day.addDays(1))
            if (rule.Enabled && MatchDates(DateTime::FromDateAndTime(day, QTime(12, 0)), rule))
                expected.push_back(sim.expectedRing(rule, day));
        const std::vector<TDateTime>& rang = sim.rings[name];
        EXPECT_EQ(rang.size(), expected.size());
        for (std::size_t i = 0; i < std::min(rang.size(), expected.size()); ++i) {
            // One alarm rings per tick: one due in the same second as another follows it.
            const double lateMs = (rang[i] - expected[i]) * DateTime::MsecsPerDay;
            EXPECT_TRUE(lateMs > -1 && lateMs < 8'000)
                << "ring " << i << " at " << text(rang[i]) << ", due " << text(expected[i]);
        }
    }
    return sim;
}

std::size_t count(const Simulation& sim, const std::string& name) {
    const auto it = sim.rings.find(name);
    return it == sim.rings.end() ? 0 : it->second.size();
}

int ringsOn(const Simulation& sim, const std::string& name, QDate day) {
    int n = 0;
    for (const TDateTime r : sim.rings.at(name))
        n += DateTime::ToQDate(r) == day;
    return n;
}
} // namespace

class AlarmYear : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
};

TEST_F(AlarmYear, EveryRuleRingsOnItsDaysOnceAcrossTheClockChanges) {
    if (const int days = qEnvironmentVariableIntValue("BREVALON_YEAR_DAYS"); days > 0) {
        // A year from June 2027: both changes of 2027/28 and the 29th of February.
        const Simulation sim = simulate(QDate(2027, 6, 1), days);
        std::printf("%lld ticks over %d days\n", sim.ticks, days);
        if (days == 366) {
            EXPECT_EQ(count(sim, "every3"), 122u);
            EXPECT_EQ(count(sim, "day31"), 7u);
            EXPECT_EQ(count(sim, "lastSunday"), 12u);
            EXPECT_EQ(count(sim, "nightly"), 366u);
            EXPECT_EQ(count(sim, "off"), 0u);
        }
        return;
    }
    // Spring: on Sunday 28 March 2027 the clocks go from 02:00 to 03:00.
    const Simulation spring = simulate(QDate(2027, 3, 21), 14);
    const QDate springDay(2027, 3, 28);
    EXPECT_EQ(ringsOn(spring, "nightly", springDay), 1);
    EXPECT_EQ(text(spring.rings.at("lastSunday").at(0)), "2027-03-28T03:00:00")
        << "02:30 does not exist that night: the alarm rings once, at 03:00";
    EXPECT_EQ(text(spring.rings.at("nightly").at(7)), "2027-03-28T03:00:01")
        << "the next tick: one alarm rings per tick";
    // Every third day from the 20th at 06:45: asleep from 06:00 to 09:00 on the 26th, it rings
    // on waking.
    EXPECT_EQ(text(spring.rings.at("every3").at(0)), "2027-03-23T06:45:02");
    EXPECT_EQ(text(spring.rings.at("every3").at(1)), "2027-03-26T09:00:00");
    EXPECT_EQ(count(spring, "once"), 1u);
    EXPECT_EQ(count(spring, "off"), 0u);
    EXPECT_EQ(spring.ticks, 14 * 86400 - 3600 - (3 * 3600 - 1));

    // Autumn: on Sunday 31 October 2027 the clocks go from 03:00 back to 02:00.
    const Simulation autumn = simulate(QDate(2027, 10, 26), 10);
    EXPECT_EQ(ringsOn(autumn, "nightly", QDate(2027, 10, 31)), 1) << "02:30 comes twice";
    EXPECT_EQ(text(autumn.rings.at("lastSunday").at(0)), "2027-10-31T02:30:02");
    EXPECT_EQ(text(autumn.rings.at("every3").at(1)), "2027-10-31T09:00:00")
        << "asleep at 06:45 on the 31st: rung on waking";
    EXPECT_EQ(count(autumn, "day31"), 1u); // 31 October
}
