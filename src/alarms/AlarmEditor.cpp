#include "AlarmEditor.h"

#include "AlarmBell.h"
#include "AlarmSchedule.h"
#include "PresentationWindow.h"
#include "app/ErrorReport.h"

#include <QDateTime>

namespace {
TDateTime CurrentTime() {
    return DateTime::FromQDateTime(QDateTime::currentDateTime());
}
} // namespace

TfrAlarm::TfrAlarm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("frAlarm"));
}

void TfrAlarm::Init() {
    fStore.Open();
    EditedAlarm = -1;
    const TDateTime now = CurrentTime();
    if (const QString missed = MissedAlarmMessage(now, Alarms, EditedAlarm); !missed.isEmpty())
        ErrorReport::Inform(missed);
    RemoveExpiredAlarms(now, Alarms, [this](int index) { DeleteAlarm(index); });
}

int TfrAlarm::CheckAlarm(bool AtStart, TDateTime CTime, int AIdx) const {
    return ::CheckAlarm(AtStart, CTime, AIdx, Alarms, EditedAlarm);
}

void TfrAlarm::RingTheBell(int AlarmN) {
    BellHooks hooks;
    hooks.Execute = [this](const TAlarm& alarm) {
        if (fShowPic)
            fShowPic->Execute(alarm);
    };
    hooks.DeleteAlarm = [this](int index) {
        DeleteAlarm(index);
    };
    hooks.Tell = [](const QString& message) {
        ErrorReport::Inform(message);
    };
    ::RingTheBell(AlarmN, Alarms, CurrentTime(), hooks);
}
