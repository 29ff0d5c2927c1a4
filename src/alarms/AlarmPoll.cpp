#include "AlarmPoll.h"

#include <algorithm>
#include <cmath>

void AlarmPoll::skip(TDateTime from, TDateTime to) {
    // A gap while the last one is still being rung out widens the interval.
    fSkipped = std::make_pair(fSkipped ? std::min(fSkipped->first, from) : from, to);
}

void AlarmPoll::Observe(TDateTime now) {
    // Local wall-clock time: the hour a spring-forward skips counts as skipped; the hour a
    // fall-back repeats goes backwards, where each alarm's booking stops a second ring.
    if (!fPrevious || (now - *fPrevious) * DateTime::MsecsPerDay > JumpMs)
        fAwakeSince = now;
    if (fPrevious && (now - *fPrevious) * DateTime::MsecsPerDay > JumpMs)
        skip(*fPrevious, now);
    fPrevious = now;
    if (!fCheckedUpTo)
        fCheckedUpTo = now; // nothing before the first tick rings late
}

int AlarmPoll::Due(TDateTime now, bool busy) {
    fLate = false;
    if (busy) {
        fBusy = true;
        fLastLooked = now;
        return -1;
    }
    // Moments went by unchecked: held up by a presentation, or ticks that did not look (a full
    // redraw, the stopwatch opening).
    const bool gap = fLastLooked && (now - *fLastLooked) * DateTime::MsecsPerDay > JumpMs;
    fLastLooked = now;
    if ((std::exchange(fBusy, false) || gap) && fCheckedUpTo && *fCheckedUpTo < now)
        skip(*fCheckedUpTo, now);
    if (const int late = dueLate(); late >= 0)
        return late;
    fBookingDay = std::floor(now);
    if (const int due = findDue(now); due >= 0) {
        fRang = true;
        return due;
    }
    // Something rang since the last tick with nothing due: an alarm of those moments that did
    // not (its presentation failed, or another held its seconds) gets one late look.
    if (std::exchange(fRang, false) && fCheckedUpTo) {
        skip(*fCheckedUpTo, now);
        if (const int late = dueLate(); late >= 0)
            return late;
    }
    fCheckedUpTo = now;
    return -1;
}

int AlarmPoll::dueLate() {
    if (!fSkipped)
        return -1;
    const int skipped = findSkipped(fSkipped->first, fSkipped->second);
    if (skipped < 0) {
        fSkipped.reset();
        return -1;
    }
    fLate = true;
    fBookingDay = std::floor(fSkipped->second);
    return skipped;
}
