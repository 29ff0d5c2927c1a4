// Feeds arbitrary bytes to the alarms file reader, then asks the schedule about every record
// it made of them: damaged records may say anything and must never crash the clock.
#include "alarms/AlarmSchedule.h"
#include "alarms/AlarmStore.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<TAlarm> alarms;
    ReadAlarms(buffer, alarms);
    const TDateTime now = 46367.31250; // 11 December 2026, 07:30
    for (const TAlarm& alarm : alarms) {
        MatchDates(now, alarm);
        NextDateRing(alarm, now);
        (void)alarm.Name.text();
    }
    CheckAlarm(false, now, -1, alarms);
    CheckAlarm(true, now, -1, alarms);
    (void)MissedAlarmMessage(now, alarms);
    return 0;
}
