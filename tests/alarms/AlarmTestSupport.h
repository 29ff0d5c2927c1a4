/*
 * Helpers for the alarm tests: an alarm of a given mode and time in the shape the editor writes,
 * plus days and moments as TDateTime values.
 */
#pragma once

#include "alarms/AlarmRecord.h"

#include <QDate>
#include <QTime>

#include <cstring>

// An alarm as the editor makes them: enabled, whole-day dates, flags written as "F".
inline TAlarm MakeAlarm(int mode, QTime time) {
    TAlarm a;
    std::memset(&a, 0, sizeof a);
    a.Enabled = 1;
    a.AlarmMode = mode;
    a.AlarmTime = DateTime::FromDateAndTime(QDate(2026, 1, 1), time);
    a.DailyEvery = a.WeeklyEvery = 1;
    std::memset(a.WeeklyWeekdays.Flags, 'F', 7);
    std::memset(a.MonthlyMonths.Flags, 'F', 12);
    a.MonthlyDay = a.MonthlyThe1 = a.MonthlyThe2 = 1;
    return a;
}

// Midnight of the day, the form that LastDayRung and rule start dates are compared in.
inline TDateTime Day(int y, int m, int d) {
    return DateTime::FromDateAndTime(QDate(y, m, d), QTime(0, 0));
}
inline TDateTime At(int y, int m, int d, QTime t) {
    return DateTime::FromDateAndTime(QDate(y, m, d), t);
}
