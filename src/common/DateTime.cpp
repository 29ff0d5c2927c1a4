#include "DateTime.h"

#include "LocalClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace DateTime {
namespace {
const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();

// Whole days and milliseconds of a value, with a time of day that rounds up to midnight carried
// into the next day.
std::pair<qint64, qint64> split(TDateTime value) {
    // Damaged records may hold anything: keep far-off or undefined moments representable.
    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, -1e9, 1e9);
    const double day = std::floor(value);
    qint64 ms = std::llround((value - day) * MsecsPerDay);
    qint64 wholeDay = static_cast<qint64>(day);
    if (ms >= MsecsPerDay) {
        ms -= MsecsPerDay;
        ++wholeDay;
    }
    return {wholeDay, ms};
}
} // namespace

qint64 CalendarDay(TDateTime value) {
    return split(value).first;
}

int MsecsOfDay(TDateTime value) {
    return static_cast<int>(split(value).second);
}

TDateTime FromDateAndTime(QDate date, QTime time) {
    const double day = static_cast<double>(date.toJulianDay() - EpochJulianDay);
    return day + static_cast<double>(time.msecsSinceStartOfDay()) / MsecsPerDay;
}

TDateTime FromQDateTime(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    return FromDateAndTime(local.date(), local.time());
}

QDate ToQDate(TDateTime value) {
    return QDate::fromJulianDay(EpochJulianDay + CalendarDay(value));
}

QTime ToQTime(TDateTime value) {
    return QTime::fromMSecsSinceStartOfDay(MsecsOfDay(value));
}

QDateTime ToQDateTime(TDateTime value) {
    return QDateTime(ToQDate(value), ToQTime(value), Qt::LocalTime);
}

namespace {
std::function<QDateTime()>& currentSource() {
    static std::function<QDateTime()> source;
    return source;
}
} // namespace

QDateTime Current() {
    const auto& source = currentSource();
    return source ? source() : QDateTime::currentDateTime();
}

void SetCurrentSource(std::function<QDateTime()> source) {
    currentSource() = std::move(source);
}

TDateTime CurrentLocal() {
    if (const auto& source = currentSource())
        return FromQDateTime(source());
    static LocalClock clock(&QDateTime::currentMSecsSinceEpoch, [](qint64 utc) {
        return QDateTime::fromMSecsSinceEpoch(utc, Qt::LocalTime).offsetFromUtc();
    });
    return clock.Now();
}

} // namespace DateTime
