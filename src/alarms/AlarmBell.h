#pragma once

#include "AlarmRecord.h"
#include "SnoozeList.h"

#include <QString>

#include <functional>

// True while a presentation is under way (AlarmIsOn) and while its sound plays (SoundIsOn).
extern bool AlarmIsOn;
extern bool SoundIsOn;

// What follows the last "/", "\" or ":" of a text, or the whole text.
QString ShownFileName(const QString& text);
// The text a picture alarm shows when its picture file is gone: the picture's file-name part,
// or "Rinnnng... (Name)" when no picture is set, with a space on either side.
QString PictureAlarmText(const TAlarm& alarm);
// The text an open-location alarm shows when its location cannot be opened.
QString LocationFallbackText(const TAlarm& alarm);

// True when `location` begins with "http://" or "https://", in any letter case.
bool IsWebAddress(const QString& location);
// What the web-address field stores: the typed address, with "http://" before it unless it
// names its own scheme.
QString AsWebAddress(const QString& typed);
// What the field shows of a stored address: without the "http://" it stores for a bare address.
QString TypedWebAddress(const QString& stored);

// How an open-location alarm reaches its location: as a web address, as a local file, or not
// at all (the text window stands in).
enum class LocationKind { WebAddress, LocalFile, Missing };
LocationKind ClassifyLocation(const QString& location);

// What ringing needs from the windows around it.
struct BellHooks {
    // Presents the alarm; the minutes the user put it off by, 0 when it simply ended, below 0
    // when it was cut short because the program is ending.
    std::function<int(const TAlarm& alarm)> Execute;
    // Where the alarm presented stands after its presentation, which may have deleted others;
    // -1 when it is gone itself. Unset: where it stood.
    std::function<int(int index)> Follow;
    std::function<void(int index)> DeleteAlarm;
    std::function<void(const QString& message)> Tell;
    // The user put the alarm presented off by `minutes`; `index` is where it stands now, or -1.
    std::function<void(int minutes, const TAlarm& presented, int index)> Snooze;
    // Writes the snoozes after a snooze rang or was dropped.
    std::function<void()> SaveSnoozes;
};

// Presents alarm AlarmN and, once the presentation is over, books it as rung on `today`; a once
// alarm flagged for it is then deleted. An invalid index or a presentation under way does
// nothing. A `late` alarm whose presentation fails is booked all the same, so that its failure
// is told once instead of on every tick. A snooze chosen is handed on after the booking.
void RingTheBell(int AlarmN, std::vector<TAlarm>& alarms, TDateTime today, const BellHooks& hooks,
                 bool late = false);

// Presents snooze `k` again. It leaves the list, and the file once the presentation is over; one
// chosen anew is handed on. A presentation cut short by the program ending keeps it. One whose
// moment lies on a day before `now`'s and before `awakeSince` (it went by while the machine
// slept) is not presented: it is dropped, with every other such, and told.
void RingSnooze(int k, SnoozeList& snoozes, TDateTime now, TDateTime awakeSince,
                const BellHooks& hooks);
