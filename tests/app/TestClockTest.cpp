#include "app/TestClock.h"

#include "common/BrevalonError.h"

#include <QThread>

#include <gtest/gtest.h>

TEST(TestClock, ReadsAStartAndASpeedAndRunsFromThere) {
    const TestClock fast = TestClock::Parse("2026-12-12T07:00:00*600");
    EXPECT_EQ(fast.start, QDateTime(QDate(2026, 12, 12), QTime(7, 0)));
    EXPECT_EQ(fast.speed, 600);
    EXPECT_EQ(fast.TickInterval(1000), 2);
    EXPECT_EQ(TestClock::Parse("2026-12-12T07:00:00*100000").TickInterval(1000), 1);

    const auto still = TestClock::Parse("2026-12-12T10:10:30*0").Source();
    const QDateTime first = still();
    QThread::msleep(20);
    EXPECT_EQ(still(), first);
    EXPECT_EQ(first.time(), QTime(10, 10, 30));

    const auto running = fast.Source();
    const QDateTime begun = running();
    QThread::msleep(50);
    // 50 ms at 600 times the speed: half a minute, give or take a slow machine.
    EXPECT_GE(begun.msecsTo(running()), 30'000);

    for (const char* bad : {"", "tomorrow", "2026-12-12T07:00:00*", "2026-12-12T07:00:00*-1",
                            "2026-12-12T07:00:00*fast"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TestClock::Parse(bad), BrevalonError);
    }
    EXPECT_EQ(TestClock::Parse("2026-12-12T07:00:00").speed, 1);
}
