#pragma once

#include <QDateTime>

#include <functional>

// A moment as stored in the records: days since 30 December 1899 00:00 local time, the fraction
// being the time of day.
using TDateTime = double;

namespace DateTime {
inline constexpr qint64 MsecsPerDay = 86'400'000;

// The calendar day: the whole days since the epoch (floor, also for moments before it).
qint64 CalendarDay(TDateTime value);
// The time of day, rounded to the millisecond.
int MsecsOfDay(TDateTime value);

TDateTime FromQDateTime(const QDateTime& moment);
TDateTime FromDateAndTime(QDate date, QTime time);
QDate ToQDate(TDateTime value);
QTime ToQTime(TDateTime value);
QDateTime ToQDateTime(TDateTime value);

// The local time as the program sees it: the system's, unless a test installed a source of its
// own (before any window exists, so that every part of the program sees the same time).
QDateTime Current();
void SetCurrentSource(std::function<QDateTime()> source);
// Current() as a moment of the records, cheap enough for every second (see LocalClock).
TDateTime CurrentLocal();
} // namespace DateTime
