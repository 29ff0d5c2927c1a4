/*
 * Keeps the snoozes waiting to ring in memory and in a flat file of whole TSnooze records. Open
 * reads the records one at a time, skips those with an impossible moment, links each to its alarm
 * by its stored index or by the only SameAlarm match, and throws only after loading when the file
 * was damaged. Save rewrites the whole file in one atomic write, unless a file that exists could
 * not be read. The other methods change the list and its index links, and the owner saves after
 * each change.
 */
#include "SnoozeList.h"

#include "common/BrevalonError.h"
#include "common/TimeFormat.h"
#include "storage/AtomicFile.h"
#include "storage/IoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// 1 Jan 1900 to 31 Dec 9999: anything else is no moment the clock can reach.
bool PlausibleMoment(TDateTime t) {
    return std::isfinite(t) && t >= 2 && t < 2958466;
}

// These two fields change while an alarm rings or is switched on and off, so they are cleared
// before the byte comparison.
TAlarm Comparable(TAlarm a) {
    a.Enabled = 0;
    a.LastDayRung = 0;
    return a;
}
} // namespace

bool SameAlarm(const TAlarm& a, const TAlarm& b) {
    const TAlarm x = Comparable(a), y = Comparable(b);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

QString SnoozeList::FileBeside(const QString& alarmsFile) {
    return QFileInfo(alarmsFile).dir().filePath(QStringLiteral("Snoozes.cfg"));
}

void SnoozeList::Open(const QString& path, const std::vector<TAlarm>& alarms) {
    fItems.clear();
    fPath = path;
    fUnread = false;
    QFile file(path);
    if (!file.exists())
        return;
    // Kept as it is until it can be read: a save would replace what it holds with nothing.
    fUnread = true;
    if (!file.open(QIODevice::ReadOnly))
        IoError::throwOpenForRead(path);
    bool damaged = false;
    TSnooze record;
    for (;;) {
        // One whole record per read; a shorter read ends the file.
        const qint64 n = file.read(reinterpret_cast<char*>(&record), sizeof record);
        if (n < 0)
            throw BrevalonError(file.errorString(), path);
        // Once a read succeeds the file counts as read, so Save may replace it even when damage
        // turns up later.
        fUnread = false;
        // With two whole records and 100 more bytes, two records are kept and damaged is true; a
        // file ending exactly on a record gives n == 0, which is not damage.
        if (n < qint64(sizeof record)) {
            damaged = n > 0;
            break;
        }
        // An impossible moment drops only this record, and reading goes on with the next.
        if (!PlausibleMoment(record.Due)) {
            damaged = true;
            continue;
        }
        const auto same = [&](const TAlarm& a) {
            return SameAlarm(a, record.Alarm);
        };
        // One whose alarm was gone stays unlinked, though a copy of it may be back after a crash.
        if (record.Index < -1 || record.Index >= int(alarms.size()) ||
            (record.Index >= 0 && !same(alarms[std::size_t(record.Index)]))) {
            // Saved after alarms were deleted, before the alarms file was: look for it.
            const auto found = std::find_if(alarms.begin(), alarms.end(), same);
            // With two equal alarms it cannot tell which one is meant, so the snooze is left
            // unlinked at -1.
            const bool only = found != alarms.end() &&
                              std::find_if(found + 1, alarms.end(), same) == alarms.end();
            record.Index = only ? std::int32_t(found - alarms.begin()) : -1;
        }
        fItems.push_back(record);
    }
    // Thrown after the loop, so fItems keeps every whole record read.
    if (damaged)
        throw BrevalonError(QStringLiteral("The snooze file is damaged: what could be read of it "
                                           "is kept, the rest is dropped at the next save."),
                            path);
}

void SnoozeList::Save() const {
    if (fUnread)
        return;
    // Makes the folder first, so the first save into a new data folder can succeed.
    QDir().mkpath(QFileInfo(fPath).path());
    WriteFileAtomically(fPath, [this](QIODevice& device) {
        for (const TSnooze& snooze : fItems)
            if (device.write(reinterpret_cast<const char*>(&snooze), sizeof snooze) !=
                qint64(sizeof snooze))
                throw BrevalonError(IoError::DiskFull);
    });
}

void SnoozeList::Add(TDateTime due, const TAlarm& alarm, int index) {
    TSnooze snooze;
    // Zeroes the gap and any padding, so the written record carries no stray bytes.
    std::memset(&snooze, 0, sizeof snooze);
    snooze.Due = due;
    snooze.Index = index;
    snooze.Alarm = alarm;
    fItems.push_back(snooze);
}

int SnoozeList::Due(TDateTime now) const {
    // The comparison is strict, so equal moments keep the first one: with dues 10, 5, 5 all past,
    // index 1 wins.
    int due = -1;
    for (int k = 0; k < int(fItems.size()); ++k)
        if (fItems[std::size_t(k)].Due <= now &&
            (due < 0 || fItems[std::size_t(k)].Due < fItems[std::size_t(due)].Due))
            due = k;
    return due;
}

TSnooze SnoozeList::Take(int k) {
    const TSnooze taken = fItems.at(std::size_t(k));
    fItems.erase(fItems.begin() + k);
    return taken;
}

// A snooze due yesterday evening is stale when the program has been awake only since this morning,
// but not when it was already awake before that moment.
bool SnoozeList::IsStale(const TSnooze& snooze, TDateTime now, TDateTime awakeSince) {
    return DateTime::CalendarDay(snooze.Due) < DateTime::CalendarDay(now) &&
           snooze.Due < awakeSince;
}

std::vector<TSnooze> SnoozeList::TakeStale(TDateTime now, TDateTime awakeSince) {
    std::vector<TSnooze> stale;
    std::erase_if(fItems, [&](const TSnooze& s) {
        if (!IsStale(s, now, awakeSince))
            return false;
        stale.push_back(s);
        return true;
    });
    return stale;
}

bool SnoozeList::CancelFor(int index) {
    // A negative index cancels nothing, so the unlinked snoozes at -1 never end together.
    return index >= 0 &&
           std::erase_if(fItems, [index](const TSnooze& s) { return s.Index == index; }) > 0;
}

bool SnoozeList::FollowDeletion(int index) {
    bool changed = false;
    for (TSnooze& s : fItems) {
        if (s.Index < index)
            continue;
        // Deleting alarm 2 turns links 1, 2, 5 into 1, -1, 4.
        s.Index = s.Index == index ? -1 : s.Index - 1;
        changed = true;
    }
    return changed;
}

std::optional<TDateTime> SnoozeList::SnoozedUntil(int index) const {
    // When an alarm has several snoozes, the earliest moment is returned.
    std::optional<TDateTime> until;
    for (const TSnooze& s : fItems)
        if (index >= 0 && s.Index == index && (!until || s.Due < *until))
            until = s.Due;
    return until;
}

QString MissedSnoozeMessage(const TSnooze& snooze) {
    return QStringLiteral("Snoozed alarm \"%1\" should've rung at %2 on %3.")
        .arg(snooze.Alarm.Name.text(),
             FormatTime(QStringLiteral("h: nn am/pm"), DateTime::ToQTime(snooze.Due), u':'),
             QLocale().toString(DateTime::ToQDate(snooze.Due), QStringLiteral("d MMM yyyy")));
}
