#include "AlarmBell.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

bool AlarmIsOn = false;
bool SoundIsOn = false;

namespace {
// Blanks and control characters count as nothing.
bool IsBlank(const QString& text) {
    for (const QChar c : text)
        if (c > QLatin1Char(' '))
            return false;
    return true;
}
} // namespace

QString ShownFileName(const QString& text) {
    static const QRegularExpression separator(QStringLiteral("[/\\\\:]"));
    return text.mid(text.lastIndexOf(separator) + 1);
}

QString PictureAlarmText(const TAlarm& alarm) {
    const QString visual = alarm.VisualFile.text();
    // Only a path is cut to its file name: a name such as "Tea 4:30" is shown whole.
    const QString shown = IsBlank(visual) ? QStringLiteral("Rinnnng... (%1)").arg(alarm.Name.text())
                                          : ShownFileName(visual);
    return QLatin1Char(' ') + shown + QLatin1Char(' ');
}

QString LocationFallbackText(const TAlarm& alarm) {
    return QStringLiteral(" Rinnnng... (%1)").arg(alarm.Name.text());
}

bool IsWebAddress(const QString& location) {
    return location.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString AsWebAddress(const QString& typed) {
    const QString address = typed.trimmed();
    return IsWebAddress(address) ? address : QStringLiteral("http://") + address;
}

QString TypedWebAddress(const QString& stored) {
    return stored.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ? stored.mid(7)
                                                                            : stored;
}

LocationKind ClassifyLocation(const QString& location) {
    if (IsWebAddress(location))
        return LocationKind::WebAddress;
    if (QFileInfo(location).isFile())
        return LocationKind::LocalFile;
    return LocationKind::Missing;
}

void RingTheBell(int AlarmN, std::vector<TAlarm>& alarms, TDateTime today, const BellHooks& hooks,
                 bool late) {
    if (AlarmN < 0 || AlarmN >= int(alarms.size()) || AlarmIsOn)
        return;
    const auto follow = [&] {
        return hooks.Follow ? hooks.Follow(AlarmN) : AlarmN;
    };
    // The presentation may delete the alarm; a snooze keeps what was shown.
    const TAlarm presented = alarms[AlarmN];
    int snoozeMinutes = 0;
    try {
        snoozeMinutes = hooks.Execute(presented);
    } catch (...) {
        if (const int now = follow(); late && now >= 0 && now < int(alarms.size()))
            alarms[now].LastDayRung = std::floor(today);
        throw;
    }
    AlarmN = follow();
    const auto snooze = [&](int index) {
        if (snoozeMinutes > 0 && hooks.Snooze)
            hooks.Snooze(snoozeMinutes, presented, index);
    };
    if (AlarmN < 0) {
        snooze(-1);
        return; // deleted while it was presented: nothing left to book
    }
    if (AlarmN >= int(alarms.size())) {
        hooks.Tell(QStringLiteral("Internal error 1001 - %1/%2").arg(AlarmN).arg(alarms.size()));
        return;
    }
    TAlarm& alarm = alarms[AlarmN];
    alarm.LastDayRung = std::floor(today);
    if (alarm.DeleteAfterPlaying && alarm.AlarmMode == 0) {
        hooks.DeleteAlarm(AlarmN);
        AlarmN = -1;
    }
    snooze(AlarmN);
}

void RingSnooze(int k, SnoozeList& snoozes, TDateTime now, TDateTime awakeSince,
                const BellHooks& hooks) {
    if (k < 0 || k >= int(snoozes.Items().size()) || AlarmIsOn || SoundIsOn)
        return;
    if (snoozes.IsStale(snoozes.Items()[std::size_t(k)], now, awakeSince)) {
        QStringList missed;
        for (const TSnooze& stale : snoozes.TakeStale(now, awakeSince))
            missed << MissedSnoozeMessage(stale);
        hooks.Tell(missed.join(u'\n'));
        hooks.SaveSnoozes();
        return;
    }
    const TSnooze snooze = snoozes.Take(k);
    int minutes = 0;
    try {
        minutes = hooks.Execute(snooze.Alarm);
    } catch (...) {
        hooks.SaveSnoozes();
        throw;
    }
    const int index = hooks.Follow ? hooks.Follow(snooze.Index) : snooze.Index;
    if (minutes < 0)
        snoozes.Add(snooze.Due, snooze.Alarm,
                    index); // still in the file: it rings at the next start
    else if (minutes > 0 && hooks.Snooze)
        hooks.Snooze(minutes, snooze.Alarm, index);
    else
        hooks.SaveSnoozes();
}
