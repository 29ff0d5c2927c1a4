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
    if (fPrevious && (now - *fPrevious) * DateTime::MsecsPerDay > JumpMs)
        skip(*fPrevious, now);
    fPrevious = now;
}

int AlarmPoll::Due(TDateTime now, bool busy) {
    fLate = false;
    if (busy) {
        fBusy = true;
        return -1;
    }
    if (std::exchange(fBusy, false) && fCheckedUpTo && *fCheckedUpTo < now)
        skip(*fCheckedUpTo, now);
    if (fSkipped) {
        const int skipped = findSkipped(fSkipped->first, fSkipped->second);
        if (skipped >= 0) {
            fLate = true;
            fBookingDay = std::floor(fSkipped->second);
            return skipped;
        }
        fSkipped.reset();
    }
    const int due = findDue(now);
    fBookingDay = std::floor(now);
    // A moment with an alarm may hold another one of the same minute: it stays unchecked
    // until a tick finds nothing more due.
    if (due < 0)
        fCheckedUpTo = now;
    return due;
}
