#pragma once

#include <QChar>
#include <QString>
#include <QTime>

// The user's time separator.
QChar TimeSeparator();

// Formats a time of day with the read-out's pattern language: "h"/"hh" hours (12-hour when
// the pattern holds "AM/PM" or "am/pm"), "n"/"nn" minutes, "m"/"mm" minutes right after an hour
// token, "s"/"ss" seconds, "AM/PM" or "am/pm" in the letter case written, ":" the time
// separator; text in quotes and every other character is copied.
QString FormatTime(const QString& pattern, QTime time, QChar timeSeparator = TimeSeparator());
