#include "common/DateTime.h"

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
