// Simulated one-second ticks through the alarm step with presentations that take their time, as
// the real ones do: the clock ticks inside them, and what falls due meanwhile must still ring,
// once, right after; a late presentation that fails is told once; a late ring is booked on the
// day of its moment.
#include "AlarmTestSupport.h"

#include "alarms/AlarmBell.h"
#include "alarms/AlarmPoll.h"
#include "alarms/AlarmSchedule.h"
#include "common/BrevalonError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {
constexpr TDateTime Second = 1.0 / (24 * 60 * 60);

TDateTime at(QDate day, int h, int m, int s) {
    return DateTime::FromDateAndTime(day, QTime(h, m, s));
}

// A moment as whole seconds from 14 Dec 2026: ticks add up seconds in floating point.
qint64 secondsOf(TDateTime t) {
    return std::llround((t - DateTime::FromDateAndTime(QDate(2026, 12, 14), QTime(0, 0))) * 86400);
}

const QDate Day1(2026, 12, 14);

TAlarm daily(const char* name, QTime time) {
    TAlarm a = MakeAlarm(1, time);
    a.Name.setText(name);
    a.DailyStartDate = at(Day1.addDays(-10), 0, 0, 0);
    return a;
}

struct Ringer {
    std::vector<TAlarm> alarms;
    AlarmPoll poll;
    TDateTime now = 0;
    // What a presentation of each alarm does: how long it stays up, whether it fails.
    std::map<std::string, int> seconds;
    std::set<std::string> failing;
    std::vector<std::pair<std::string, TDateTime>> rings;
    int errors = 0;
    BellHooks hooks;

    Ringer() {
        poll.findDue = [this](TDateTime t) {
            return CheckAlarm(false, t, -1, alarms);
        };
        poll.findSkipped = [this](TDateTime from, TDateTime to) {
            return CheckSkippedAlarm(from, to, alarms);
        };
        hooks.Execute = [this](const TAlarm& a) {
            const std::string name = a.Name.text().toStdString();
            rings.emplace_back(name, now);
            if (failing.count(name))
                throw BrevalonError(QStringLiteral("Cannot open the picture"), a.Name.text());
            // The window is modal: the clock ticks inside it until it closes.
            AlarmIsOn = true;
            for (int i = 0; i < seconds[name]; ++i)
                step();
            AlarmIsOn = false;
            return 0;
        };
        hooks.DeleteAlarm = [this](int i) {
            alarms.erase(alarms.begin() + i);
        };
        hooks.Tell = [](const QString& m) {
            ADD_FAILURE() << m.toStdString();
        };
    }
    ~Ringer() { AlarmIsOn = false; }

    void tick() {
        poll.Observe(now);
        if (const int due = poll.Due(now, AlarmIsOn); due >= 0) {
            try {
                RingTheBell(due, alarms, poll.BookingDay(), hooks, poll.Late());
            } catch (const BrevalonError&) {
                ++errors; // the error box of the general handler
            }
        }
    }
    void step() {
        now += Second;
        tick();
    }
    void runUntil(TDateTime end) {
        while (now < end)
            step();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& ring : rings)
            out.push_back(ring.first);
        return out;
    }
    TDateTime ringOf(const std::string& name) const {
        for (const auto& ring : rings)
            if (ring.first == name)
                return ring.second;
        return 0;
    }
};
} // namespace

// Two alarms of one minute, the first left on screen ten seconds: the second rings as soon as it
// closes, and each is booked once.
TEST(AlarmRinging, TheSecondAlarmOfAMinuteRingsRightAfterTheFirstCloses) {
    Ringer r;
    r.alarms = {daily("first", QTime(7, 30)), daily("second", QTime(7, 30)),
                daily("later", QTime(7, 31))};
    r.seconds["first"] = 10;
    r.seconds["second"] = 70; // over the next alarm's minute
    r.now = at(Day1, 7, 29, 50);
    r.runUntil(at(Day1, 7, 40, 0));
    EXPECT_EQ(r.names(), (std::vector<std::string>{"first", "second", "later"}));
    EXPECT_EQ(secondsOf(r.ringOf("first")), secondsOf(at(Day1, 7, 30, 2)));
    EXPECT_EQ(secondsOf(r.ringOf("second")), secondsOf(at(Day1, 7, 30, 13)))
        << "the first tick after the first closed";
    EXPECT_EQ(secondsOf(r.ringOf("later")), secondsOf(at(Day1, 7, 31, 24)))
        << "after the second, not lost under it";
    for (const TAlarm& a : r.alarms)
        EXPECT_EQ(a.LastDayRung, at(Day1, 0, 0, 0)) << a.Name.text().toStdString();
}

// The editor's preview holds the step like any presentation.
TEST(AlarmRinging, AnAlarmDueDuringThePreviewRingsWhenItEnds) {
    Ringer r;
    r.alarms = {daily("wake", QTime(7, 30))};
    r.now = at(Day1, 7, 29, 50);
    r.tick();
    AlarmIsOn = true; // the preview
    r.runUntil(at(Day1, 7, 30, 20));
    EXPECT_TRUE(r.rings.empty());
    AlarmIsOn = false;
    r.runUntil(at(Day1, 7, 35, 0));
    ASSERT_EQ(r.names(), std::vector<std::string>{"wake"});
    EXPECT_EQ(secondsOf(r.ringOf("wake")), secondsOf(at(Day1, 7, 30, 21)));
}

// A failing presentation is told once when late, not on every tick; on time it is tried in its
// two due seconds and once late. Either way the alarm of the same minute behind it rings.
TEST(AlarmRinging, AFailedLatePresentationIsToldOnceNotOnEveryTick) {
    const struct {
        const char* name;
        bool asleep;
        int errors;
    } cases[] = {{"late, after a suspend", true, 1}, {"on time", false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ringer r;
        r.alarms = {daily("broken", QTime(7, 30)), daily("fine", QTime(7, 30))};
        r.failing = {"broken"};
        r.now = at(Day1, 7, 29, 0);
        if (c.asleep) {
            r.tick();
            r.now = at(Day1, 7, 45, 0); // woken long after the moment
            r.tick();
        }
        r.runUntil(at(Day1, 8, 0, 0));
        EXPECT_EQ(r.errors, c.errors);
        const std::vector<std::string> rung = r.names();
        EXPECT_EQ(std::count(rung.begin(), rung.end(), "fine"), 1)
            << "the failure held up the other alarm";
    }
}

// Rung late just before midnight, its presentation lasting into the next day: booked on the day
// of its moment, so it is not found again, and it rings again the next evening.
TEST(AlarmRinging, ALateRingThatEndsAfterMidnightIsBookedOnTheDayOfItsMoment) {
    Ringer r;
    r.alarms = {daily("night", QTime(23, 58))};
    r.seconds["night"] = 60;
    r.now = at(Day1, 23, 57, 0);
    r.tick();
    r.now = at(Day1, 23, 59, 30); // a suspend over its moment
    r.tick();
    r.runUntil(at(Day1.addDays(1), 23, 59, 0));
    ASSERT_EQ(r.rings.size(), 2u) << "rung again and again after midnight";
    EXPECT_EQ(secondsOf(r.rings[0].second), secondsOf(at(Day1, 23, 59, 30)));
    EXPECT_EQ(secondsOf(r.rings[1].second), secondsOf(at(Day1.addDays(1), 23, 58, 2)));
    EXPECT_EQ(r.alarms[0].LastDayRung, at(Day1.addDays(1), 0, 0, 0));
}
