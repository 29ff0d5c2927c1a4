#pragma once

#include "AlarmRecord.h"

#include <QString>

#include <functional>

// Whether the calendar day of CTime satisfies the alarm's date rule.
bool MatchDates(TDateTime CTime, const TAlarm& Alarm);

// The day (at 00:00) the alarm rings next, seen at `now`, or 0 when none lies between today
// and the end of next year.
TDateTime NextDateRing(const TAlarm& alarm, TDateTime now);

// The lowest index of an alarm due at CTime, or -1. AtStart asks whether the alarm's time
// already passed today instead of whether this is its minute. AIdx >= 0 looks at that alarm
// only; EditedAlarm is the alarm open in the editor, which never rings.
int CheckAlarm(bool AtStart, TDateTime CTime, int AIdx, const std::vector<TAlarm>& alarms = Alarms,
               int EditedAlarm = -1);

// After the wall clock jumped forward from `from` to `to` (a suspend, a clock set ahead, a
// stalled program), the lowest index of an alarm whose moment on the day of `to` (second 2 of
// its minute, where a tick would have rung it) lies after `from` and no later than `to`, whose
// date rule matches that day and that has not rung that day; or -1.
int CheckSkippedAlarm(TDateTime from, TDateTime to, const std::vector<TAlarm>& alarms = Alarms,
                      int EditedAlarm = -1);

// The note about an alarm that should have rung earlier today, or empty when there is none.
QString MissedAlarmMessage(TDateTime now, const std::vector<TAlarm>& alarms = Alarms,
                           int EditedAlarm = -1);

// Deletes, through `deleteAlarm`, each once alarm flagged for it that has no day left to ring.
void RemoveExpiredAlarms(TDateTime now, const std::vector<TAlarm>& alarms,
                         const std::function<void(int index)>& deleteAlarm);
