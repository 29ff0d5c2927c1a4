#include "LocalClock.h"

#include <utility>

namespace {
// Division rounding towards minus infinity, for moments before 1970 too.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - (a % b < 0 ? 1 : 0);
}
} // namespace

LocalClock::LocalClock(std::function<qint64()> utcMsecs, std::function<int(qint64)> offsetAt)
    : fUtcMsecs(std::move(utcMsecs))
    , fOffsetAt(std::move(offsetAt)) {}

TDateTime LocalClock::Now() {
    const qint64 utc = fUtcMsecs();
    const qint64 minute = floorDiv(utc, 60'000);
    if (!fAsked || minute != fMinute) {
        fOffsetMsecs = qint64(fOffsetAt(utc)) * 1000;
        fMinute = minute;
        fAsked = true;
    }
    const qint64 local = utc + fOffsetMsecs;
    const qint64 day = floorDiv(local, DateTime::MsecsPerDay);
    constexpr qint64 Julian1970 = 2'440'588; // the Julian day of 1 January 1970
    return DateTime::FromDateAndTime(
        QDate::fromJulianDay(day + Julian1970),
        QTime::fromMSecsSinceStartOfDay(int(local - day * DateTime::MsecsPerDay)));
}
