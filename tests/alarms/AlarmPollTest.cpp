#include "alarms/AlarmPoll.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
TDateTime at(int h, int m, int s) {
    return DateTime::FromDateAndTime(QDate(2026, 12, 14), QTime(h, m, s));
}

int tick(AlarmPoll& poll, TDateTime now, bool soundIsOn) {
    poll.Observe(now);
    return poll.Due(now, soundIsOn);
}

// A poll whose regular step answers 7 and whose skipped step answers 3 until told otherwise.
struct Fixture {
    AlarmPoll poll;
    std::vector<std::pair<TDateTime, TDateTime>> asked;
    int skipped = 3;
    Fixture() {
        poll.findDue = [](TDateTime) {
            return 7;
        };
        poll.findSkipped = [this](TDateTime from, TDateTime to) {
            asked.emplace_back(from, to);
            return skipped;
        };
    }
};
} // namespace

TEST(AlarmPoll, RegularTicksAskForTheAlarmOfTheirMinuteOnly) {
    Fixture f;
    EXPECT_EQ(tick(f.poll, at(7, 0, 0), false), 7);
    EXPECT_EQ(tick(f.poll, at(7, 0, 1), false), 7);
    EXPECT_EQ(tick(f.poll, at(7, 0, 3), false), 7) << "two seconds is still a tick";
    EXPECT_EQ(tick(f.poll, at(7, 0, 4), true), -1) << "nothing rings over a sound";
    EXPECT_TRUE(f.asked.empty());
}

TEST(AlarmPoll, AfterAForwardJumpTheSkippedAlarmsRingFirstOnePerTick) {
    Fixture f;
    tick(f.poll, at(7, 0, 0), false);
    EXPECT_EQ(tick(f.poll, at(7, 0, 2) + 1.0 / DateTime::MsecsPerDay, false), 3);
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].first, at(7, 0, 0));
    // While a sound plays the interval waits; a second jump widens it, and so does the time the
    // sound held the step.
    EXPECT_EQ(tick(f.poll, at(8, 0, 0), true), -1);
    EXPECT_EQ(tick(f.poll, at(8, 0, 1), false), 3);
    EXPECT_EQ(f.asked.back(), std::make_pair(at(7, 0, 0), at(8, 0, 1)));
    // Once none is left the regular step is back, and the interval is forgotten.
    f.skipped = -1;
    EXPECT_EQ(tick(f.poll, at(8, 0, 2), false), 7);
    f.skipped = 3;
    const auto before = f.asked.size();
    EXPECT_EQ(tick(f.poll, at(8, 0, 3), false), 7);
    EXPECT_EQ(f.asked.size(), before);
}

TEST(AlarmPoll, ABackwardJumpAsksForNothingSkipped) {
    Fixture f;
    tick(f.poll, at(3, 0, 0), false);
    EXPECT_EQ(tick(f.poll, at(2, 0, 1), false), 7); // the hour a fall-back repeats
    EXPECT_TRUE(f.asked.empty());
}

// Ticks that did not look at the alarms (full redraws, the stopwatch opening) leave their
// moments unchecked: the next tick that looks rings what fell in them, late.
TEST(AlarmPoll, MomentsOfTicksThatDidNotLookAreLookedAtLate) {
    Fixture f;
    f.poll.findDue = [](TDateTime) {
        return -1;
    };
    EXPECT_EQ(tick(f.poll, at(7, 30, 1), false), -1);
    for (const int second : {2, 3})
        f.poll.Observe(at(7, 30, second)); // a redraw tick: no alarm step
    EXPECT_EQ(tick(f.poll, at(7, 30, 4), false), 3);
    EXPECT_TRUE(f.poll.Late());
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0], std::make_pair(at(7, 30, 1), at(7, 30, 4)));
}
