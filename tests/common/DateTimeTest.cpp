#include "common/DateTime.h"
#include "common/LocalClock.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace {
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fTz.emplace("TZ", QByteArray("Europe/Berlin"));
        tzset();
    }
    void TearDown() override {
        fTz.reset();
        tzset();
    }
    std::optional<ScopedEnv> fTz;
};
} // namespace

TEST_F(DateTimeTest, CountsDaysFromTheEpochWithTheTimeAsFraction) {
    struct Case {
        QDate date;
        QTime time;
        double value;
    };
    const Case cases[] = {
        {{1899, 12, 30}, {0, 0}, 0.0},    {{1900, 1, 1}, {0, 0}, 2.0},
        {{1970, 1, 1}, {0, 0}, 25569.0},  {{2000, 1, 1}, {18, 0}, 36526.75},
        {{1899, 12, 28}, {18, 0}, -1.25}, // before the epoch the day still counts down by floor
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(DateTime::FromDateAndTime(c.date, c.time), c.value);
        EXPECT_EQ(DateTime::ToQDate(c.value), c.date);
        EXPECT_EQ(DateTime::ToQTime(c.value), c.time);
    }
}

TEST_F(DateTimeTest, RoundTripsEveryMillisecondAndCarriesMidnight) {
    const QDate day(2026, 3, 29); // the spring change of this time zone
    for (int ms : {0, 1, 999, 12'345'678, 86'399'999}) {
        const double value = DateTime::FromDateAndTime(day, QTime::fromMSecsSinceStartOfDay(ms));
        EXPECT_EQ(DateTime::MsecsOfDay(value), ms);
        EXPECT_EQ(DateTime::ToQDate(value), day);
    }
    // Less than half a millisecond before midnight belongs to the next day.
    const double almost = DateTime::FromDateAndTime(day, QTime(0, 0)) + 1.0 - 0.4 / 86'400'000;
    EXPECT_EQ(DateTime::ToQDate(almost), day.addDays(1));
    EXPECT_EQ(DateTime::MsecsOfDay(almost), 0);
}

TEST_F(DateTimeTest, UsesLocalTime) {
    const QDateTime utcNoon(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC); // 12:00 in Berlin summer
    const double value = DateTime::FromQDateTime(utcNoon);
    EXPECT_DOUBLE_EQ(value - DateTime::CalendarDay(value), 0.5);
    EXPECT_EQ(DateTime::ToQDateTime(value).toUTC(), utcNoon);
}

// The cheap local time agrees with the system's conversion to the millisecond, across the
// spring change of the zone and before 1970, and asks for the zone's offset once per UTC minute.
TEST_F(DateTimeTest, TheCheapLocalTimeAsksTheZoneOncePerMinute) {
    qint64 utc = 0;
    int asked = 0;
    LocalClock clock([&] { return utc; },
                     [&](qint64 at) {
                         ++asked;
                         return QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime).offsetFromUtc();
                     });
    const auto expected = [&] {
        return DateTime::FromQDateTime(QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC));
    };
    // 01:00 UTC on 29 March 2026 is 02:00 in Berlin, which becomes 03:00.
    const qint64 change = QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
    const struct {
        qint64 utc;
        int asked; // lookups so far
    } steps[] = {
        {change - 30'000, 1}, {change - 1, 1}, {change, 2},  {change + 59'999, 2},
        {change + 60'000, 3}, {-500, 4},       {-60'001, 5}, {-60'000, 6},
    };
    for (const auto& step : steps) {
        utc = step.utc;
        EXPECT_EQ(clock.Now(), expected()) << step.utc;
        EXPECT_EQ(asked, step.asked) << step.utc;
    }
    EXPECT_EQ(DateTime::ToQTime(clock.Now()), QTime(0, 59)); // 23:59 UTC before 1970, in Berlin
}

// The program's local time follows a test's own source, and is the system's without one.
TEST_F(DateTimeTest, TheProgramsLocalTimeIsTheSourcesOrTheSystems) {
    const double system = DateTime::FromQDateTime(QDateTime::currentDateTime());
    EXPECT_NEAR(DateTime::CurrentLocal(), system, 2.0 / 86'400);
    const QDateTime fixed(QDate(2026, 12, 24), QTime(18, 30, 15));
    DateTime::SetCurrentSource([&] { return fixed; });
    EXPECT_EQ(DateTime::CurrentLocal(), DateTime::FromQDateTime(fixed));
    DateTime::SetCurrentSource({});
}
