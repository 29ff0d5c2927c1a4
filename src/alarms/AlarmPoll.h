#pragma once

#include "common/DateTime.h"

#include <functional>
#include <optional>
#include <utility>

// The alarm step of every tick: which alarm to ring now. A regular tick rings the alarm of its
// minute. When the wall clock moved forward by more than a tick can step over (a suspend, the
// clock set ahead, a program stalled), the alarms whose moments fell in between ring first, late,
// one per tick in index order, before the regular step takes over again.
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
    // The alarm to ring at `now`, or -1; while a sound plays nothing rings.
    int Due(TDateTime now, bool soundIsOn);

private:
    std::optional<TDateTime> fPrevious;
    std::optional<std::pair<TDateTime, TDateTime>> fSkipped;
};
