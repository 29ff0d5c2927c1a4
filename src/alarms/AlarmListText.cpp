/*
 * Builds the texts of one alarm row in the editor's list: the alarm's kind, its time in the 12- or
 * 24-hour form, its next date or "<Expired>", and a snoozed alarm's time. NextDateForList works
 * out the next date that the row shows.
 */
#include "AlarmListText.h"

#include "AlarmSchedule.h"
#include "common/TimeFormat.h"

#include <QLocale>

namespace AlarmListText {

QString TypeText(qint32 mode) {
    switch (mode) {
    case 0:
        return QStringLiteral("Once");
    case 1:
        return QStringLiteral("Daily");
    case 2:
        return QStringLiteral("Weekly");
    case 3:
        return QStringLiteral("Monthly");
    default:
        return {};
    }
}

QString TimeText(TDateTime time, bool ampm) {
    return FormatTime(ampm ? QStringLiteral("h: nn am/pm") : QStringLiteral("h: nn"),
                      DateTime::ToQTime(time), u':');
}

QString NextDateText(TDateTime day) {
    // A day of 0 means NextDateRing found no day left to ring.
    if (day == 0)
        return QStringLiteral("<Expired>");
    return QLocale().toString(DateTime::ToQDate(day), QStringLiteral("d MMM yyyy"));
}

QString SnoozedText(TDateTime until, bool ampm) {
    return QStringLiteral("Snoozed until ") + TimeText(until, ampm);
}

} // namespace AlarmListText

TDateTime NextDateForList(std::vector<TAlarm>& alarms, int index, TDateTime now) {
    TAlarm& alarm = alarms[std::size_t(index)];
    TDateTime next = NextDateRing(alarm, now);
    // Only a repeating alarm (mode above 0) gets a second look. The reference points into
    // `alarms`, so clearing LastDayRung changes the stored alarm itself. A once alarm with no day
    // left keeps 0 and shows "<Expired>".
    if (next == 0 && alarm.AlarmMode > 0) {
        alarm.LastDayRung = 0;
        next = NextDateRing(alarm, now);
    }
    return next;
}
