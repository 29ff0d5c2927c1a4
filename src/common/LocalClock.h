#pragma once

#include "DateTime.h"

#include <functional>

// The local time, read cheaply enough for a clock to ask every second. Asking the system for the
// local time walks the file system to the time zone file each time; the zone's offset from UTC
// is asked again only when the UTC minute turns, as zones and their daylight-saving changes move
// on whole minutes. A zone changed by the user shows from the next minute on.
class LocalClock {
public:
    // Where UTC comes from, in milliseconds since 1970, and the zone's offset from UTC at such a
    // moment, in seconds.
    LocalClock(std::function<qint64()> utcMsecs, std::function<int(qint64 utcMsecs)> offsetAt);

    TDateTime Now();

private:
    std::function<qint64()> fUtcMsecs;
    std::function<int(qint64)> fOffsetAt;
    qint64 fMinute = 0;
    qint64 fOffsetMsecs = 0;
    bool fAsked = false;
};
