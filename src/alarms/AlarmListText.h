#pragma once

#include "AlarmRecord.h"

#include <QString>

// The texts of an alarm's row in the editor's list.
namespace AlarmListText {
// "Once", "Daily", "Weekly" or "Monthly"; empty for a mode no list offers.
QString TypeText(qint32 mode);
// The time of day as "7: 05 pm" (12-hour) or "19: 05" (24-hour).
QString TimeText(TDateTime time, bool ampm);
// A day as "5 Dec 2026" in the user's language, or "<Expired>" for 0 (no day left).
QString NextDateText(TDateTime day);
// The next date of a snoozed alarm: "Snoozed until 7: 40", or "7: 40 pm" in the 12-hour form.
QString SnoozedText(TDateTime until, bool ampm);
} // namespace AlarmListText

// The list's "Next date to ring" for alarm `index`: a repeating alarm that finds no day left
// forgets the day it last rang and looks again.
TDateTime NextDateForList(std::vector<TAlarm>& alarms, int index, TDateTime now);
