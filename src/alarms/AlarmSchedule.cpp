#include "AlarmSchedule.h"

#include "common/TimeFormat.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {
bool sameDay(TDateTime a, TDateTime b) {
    return DateTime::CalendarDay(a) == DateTime::CalendarDay(b);
}

// -1, 0 or 1 as the time of day of a is earlier than, at the same millisecond as, or later
// than that of b.
int compareTimeOfDay(TDateTime a, TDateTime b) {
    if (DateTime::MsecsOfDay(a) == DateTime::MsecsOfDay(b))
        return 0;
    const double fa = std::abs(a - std::trunc(a)), fb = std::abs(b - std::trunc(b));
    return fa < fb ? -1 : 1;
}

// A date as a number of days that an integer holds, whatever a damaged record says.
double withinDays(TDateTime value) {
    return std::isnan(value) ? 0 : std::clamp(value, -1e9, 1e9);
}

// A count of 0 from a damaged file would divide by zero: it counts as every time.
bool multipleOf(qint64 value, qint32 every) {
    return value % (every == 0 ? 1 : every) == 0;
}

// The day of the month of the Nth weekday W, or 0 when the month has none.
int nthWeekday(QDate month, int n, int w) {
    const int f = QDate(month.year(), month.month(), 1).dayOfWeek();
    const int day = (w >= f ? w - f + 1 : 8 - f + w) + 7 * (n - 1);
    return day >= 1 && day <= month.daysInMonth() ? day : 0;
}

bool matchesDay(QDate d, qint64 day, const TAlarm& a) {
    switch (a.AlarmMode) {
    case 0:
        return day == DateTime::CalendarDay(a.OnceDate);
    case 1:
        return day >= DateTime::CalendarDay(a.DailyStartDate) &&
               multipleOf(qint64(std::trunc(std::abs(double(day) - withinDays(a.DailyStartDate)))),
                          a.DailyEvery);
    case 2: {
        if (day < DateTime::CalendarDay(a.WeeklyStartDate) ||
            !a.WeeklyWeekdays.IsSet(d.dayOfWeek()))
            return false;
        // Week numbers within their own years: the count starts again with each year.
        return multipleOf(d.weekNumber() - DateTime::ToQDate(a.WeeklyStartDate).weekNumber(),
                          a.WeeklyEvery);
    }
    case 3: {
        if (!a.MonthlyMonths.IsSet(d.month()))
            return false;
        if (!a.MonthlyThe)
            return d.day() == a.MonthlyDay;
        // Outside first..last and Monday..Sunday a damaged rule never matches.
        if (a.MonthlyThe1 < 1 || a.MonthlyThe1 > 5 || a.MonthlyThe2 < 1 || a.MonthlyThe2 > 7)
            return false;
        int target = nthWeekday(d, a.MonthlyThe1, a.MonthlyThe2);
        if (target == 0)
            target = nthWeekday(d, a.MonthlyThe1 - 1, a.MonthlyThe2);
        return d.day() == target;
    }
    default:
        return false;
    }
}
} // namespace

bool MatchDates(TDateTime CTime, const TAlarm& Alarm) {
    return matchesDay(DateTime::ToQDate(CTime), DateTime::CalendarDay(CTime), Alarm);
}

TDateTime NextDateRing(const TAlarm& alarm, TDateTime now) {
    qint64 first = DateTime::CalendarDay(now);
    if (sameDay(alarm.LastDayRung, now) || compareTimeOfDay(alarm.AlarmTime, now) < 0)
        ++first;
    const QDate start = DateTime::ToQDate(double(first));
    const qint64 last =
        first + (QDate(start.year() + 1, 12, 31).toJulianDay() - start.toJulianDay());
    for (qint64 day = first; day <= last; ++day) {
        if (matchesDay(DateTime::ToQDate(double(day)), day, alarm))
            return double(day);
    }
    return 0;
}

int CheckAlarm(bool AtStart, TDateTime CTime, int AIdx, const std::vector<TAlarm>& alarms,
               int EditedAlarm) {
    const int ms = DateTime::MsecsOfDay(CTime);
    const int hour = ms / 3'600'000, minute = ms / 60'000 % 60, second = ms / 1000 % 60;
    const qint64 today = DateTime::CalendarDay(CTime);
    for (int i = 0; i < int(alarms.size()); ++i) {
        const TAlarm& a = alarms[std::size_t(i)];
        if ((AIdx >= 0 && i != AIdx) || i == EditedAlarm || !a.Enabled ||
            DateTime::CalendarDay(a.LastDayRung) == today)
            continue;
        bool due;
        if (AtStart) {
            due = compareTimeOfDay(a.AlarmTime, CTime) < 0;
        } else {
            const int at = DateTime::MsecsOfDay(a.AlarmTime);
            due = at / 3'600'000 == hour && at / 60'000 % 60 == minute &&
                  (second == 2 || second == 3);
        }
        if (due && MatchDates(CTime, a))
            return i;
    }
    return -1;
}

int CheckSkippedAlarm(TDateTime from, TDateTime to, const std::vector<TAlarm>& alarms,
                      int EditedAlarm) {
    const qint64 today = DateTime::CalendarDay(to);
    // Both ends in milliseconds from the start of `to`'s day; `from` may lie on an earlier one.
    const qint64 end = DateTime::MsecsOfDay(to);
    const qint64 start =
        (DateTime::CalendarDay(from) - today) * DateTime::MsecsPerDay + DateTime::MsecsOfDay(from);
    for (int i = 0; i < int(alarms.size()); ++i) {
        const TAlarm& a = alarms[std::size_t(i)];
        if (i == EditedAlarm || !a.Enabled || DateTime::CalendarDay(a.LastDayRung) == today)
            continue;
        const qint64 moment = DateTime::MsecsOfDay(a.AlarmTime) / 60'000 * 60'000 + 2'000;
        if (start < moment && moment <= end && MatchDates(to, a))
            return i;
    }
    return -1;
}

QString MissedAlarmMessage(TDateTime now, const std::vector<TAlarm>& alarms, int EditedAlarm) {
    const int i = CheckAlarm(true, now, -1, alarms, EditedAlarm);
    if (i < 0)
        return {};
    const TAlarm& a = alarms[std::size_t(i)];
    return QStringLiteral("Alarm \"%1\" should've rung earlier (at %2) today.")
        .arg(a.Name.text(),
             FormatTime(QStringLiteral("h: nn am/pm"), DateTime::ToQTime(a.AlarmTime), u':'));
}

void RemoveExpiredAlarms(TDateTime now, const std::vector<TAlarm>& alarms,
                         const std::function<void(int index)>& deleteAlarm) {
    // Each alarm is looked at once; after a deletion the next one has moved into its place.
    for (std::size_t i = 0; i < alarms.size();) {
        const TAlarm& a = alarms[i];
        if (a.DeleteAfterExpiration && a.AlarmMode == 0 && NextDateRing(a, now) == 0)
            deleteAlarm(int(i));
        else
            ++i;
    }
}
