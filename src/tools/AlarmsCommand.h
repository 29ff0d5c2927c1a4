#pragma once

#include <QStringList>

// brevalon-tool alarms: lists the alarms of an alarms file as the clock sees them at a moment.
int RunAlarmsCommand(const QStringList& args);
