#include "AlarmPoll.h"

void AlarmPoll::Observe(TDateTime now) {
    // Local wall-clock time: the hour a spring-forward skips counts as skipped; the hour a
    // fall-back repeats goes backwards, where each alarm's booking stops a second ring.
    if (fPrevious && (now - *fPrevious) * DateTime::MsecsPerDay > JumpMs) {
        // A jump while the last one is still being rung out widens the interval.
        fSkipped = std::make_pair(fSkipped ? fSkipped->first : *fPrevious, now);
    }
    fPrevious = now;
}

int AlarmPoll::Due(TDateTime now, bool soundIsOn) {
    if (soundIsOn)
        return -1;
    if (fSkipped) {
        const int skipped = findSkipped(fSkipped->first, fSkipped->second);
        if (skipped >= 0)
            return skipped;
        fSkipped.reset();
    }
    return findDue(now);
}
