#pragma once

#include "AlarmRecord.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

// An alarm put off by the user; also the snooze file's record.
struct TSnooze {
    TDateTime Due;      // the moment it rings again
    std::int32_t Index; // the alarm it puts off, -1 when that alarm is gone
    std::uint8_t Gap[4];
    TAlarm Alarm; // the alarm as it was presented: a deleted once alarm still rings from it
};

static_assert(sizeof(TSnooze) == 688);
static_assert(std::is_trivially_copyable_v<TSnooze> && std::is_standard_layout_v<TSnooze>);

// Whether two records are one alarm: every field but its on/off box and the day it last rang.
bool SameAlarm(const TAlarm& a, const TAlarm& b);

// The snoozes waiting to ring, kept in "Snoozes.cfg" beside the alarms file. Changes are made in
// memory; the owner saves each at once, so that a snooze survives an exit, a crash and a restart.
class SnoozeList {
public:
    // Replaces the snoozes with those of `path`, none when it does not exist, and links each to
    // its alarm among `alarms`: the one at its stored index when that is still the same alarm,
    // else the only same alarm, else none. Throws on a file that cannot be read or is damaged,
    // keeping the whole records read before the damage.
    void Open(const QString& path, const std::vector<TAlarm>& alarms);
    // Writes the snoozes to the file Open read. Throws, keeping the file as it was. A file that
    // exists but could not be read is never written over.
    void Save() const;

    const std::vector<TSnooze>& Items() const { return fItems; }
    // Puts `alarm` (at `index`, or -1) off until `due`.
    void Add(TDateTime due, const TAlarm& alarm, int index);
    // The snooze to ring at `now`: the earliest whose moment has come; -1 when none.
    int Due(TDateTime now) const;
    // Removes snooze `k`. A presentation takes it out and saves once it is over, so that a
    // crash meanwhile rings it again at the next start.
    TSnooze Take(int k);
    // Whether `snooze` is too old to ring at `now`: its moment lies on an earlier day and went
    // by before `awakeSince`, while the program was not running or the machine slept.
    static bool IsStale(const TSnooze& snooze, TDateTime now, TDateTime awakeSince);
    // Removes the stale snoozes; those.
    std::vector<TSnooze> TakeStale(TDateTime now, TDateTime awakeSince);
    // The user deleted, edited or switched off alarm `index`: its snoozes end. Whether any did.
    bool CancelFor(int index);
    // Alarm `index` is gone: its snoozes keep ringing from their copies, unlinked, and the
    // alarms after it move up one. Whether a link changed.
    bool FollowDeletion(int index);
    // When alarm `index` rings again, put off; nothing when it is not snoozed.
    std::optional<TDateTime> SnoozedUntil(int index) const;

    // "Snoozes.cfg" in the folder of `alarmsFile`.
    static QString FileBeside(const QString& alarmsFile);

private:
    std::vector<TSnooze> fItems;
    QString fPath;
    bool fUnread = false;
};

// The line of the missed-alarm notice for a snooze that was not rung on its day.
QString MissedSnoozeMessage(const TSnooze& snooze);
