#pragma once

#include "common/DateTime.h"

#include <functional>
#include <optional>
#include <utility>

// The alarm step of every tick: which alarm to ring now. A regular tick rings the alarm of its
// minute. When moments went by unchecked, the alarms whose moments fell in between ring first,
// late, one per tick in index order, before the regular step takes over again: after the wall
// clock moved forward by more than a tick can step over (a suspend, the clock set ahead, a
// program stalled), and after a presentation kept the step waiting (two alarms of one minute).
class AlarmPoll {
public:
    // An alarm is due in seconds 2 and 3 of its minute: a gap of more than two seconds between
    // ticks may have stepped over both.
    static constexpr qint64 JumpMs = 2000;

    std::function<int(TDateTime now)> findDue = [](TDateTime) {
        return -1;
    };
    std::function<int(TDateTime from, TDateTime to)> findSkipped = [](TDateTime, TDateTime) {
        return -1;
    };

    // Every tick's local time, the first included, whether or not it looks at the alarms.
    void Observe(TDateTime now);
    // Since when the clock has ticked without a gap: its first tick, or the last wake-up (a
    // suspend, the clock set ahead). Moments before it went by while nothing was running.
    TDateTime AwakeSince() const { return fAwakeSince; }
    // The alarm to ring at `now`, or -1. While `busy` (a presentation is up, or its sound
    // plays) nothing rings; the moments that pass meanwhile are looked at once it is over.
    int Due(TDateTime now, bool busy);
    // Of the alarm Due returned: whether it rings late, and the day it is booked on, which is
    // the day of its moment, not the day its presentation ends.
    bool Late() const { return fLate; }
    TDateTime BookingDay() const { return fBookingDay; }

private:
    void skip(TDateTime from, TDateTime to);
    // The next alarm of the skipped interval, or -1 when none is left.
    int dueLate();

    std::optional<TDateTime> fPrevious;
    TDateTime fAwakeSince = 0;
    std::optional<std::pair<TDateTime, TDateTime>> fSkipped;
    // Every alarm moment up to here was looked at; a busy span leaves it behind.
    std::optional<TDateTime> fCheckedUpTo;
    // The last tick that looked at the alarms (a busy one included).
    std::optional<TDateTime> fLastLooked;
    bool fBusy = false;
    bool fRang = false;
    bool fLate = false;
    TDateTime fBookingDay = 0;
};
