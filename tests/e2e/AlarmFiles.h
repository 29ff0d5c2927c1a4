#pragma once

#include "alarms/AlarmStore.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

// Alarms as the whole-program tests put them in a portable copy's alarms file.
inline TAlarm dailyAlarm(QTime at, const QString& name) {
    TAlarm a;
    std::memset(&a, 0, sizeof a);
    a.Enabled = 1;
    a.AlarmMode = 1;
    a.DailyEvery = 1;
    a.AlarmTime = DateTime::FromDateAndTime(QDate(2026, 1, 1), at);
    a.DailyStartDate = DateTime::FromDateAndTime(QDate(2020, 1, 1), QTime(0, 0));
    a.Name.setText(name);
    return a;
}

// A daily alarm that shows `picture` (or its text) with `sound` until it is clicked away.
inline TAlarm pictureAlarm(QTime at, const QString& picture, const QString& sound) {
    TAlarm a = dailyAlarm(at, "Wake");
    a.AudioPic = 1;
    a.VisualFile.setText(picture);
    a.SoundFile.setText(sound);
    a.SoundOn = 1;
    a.SoundLength = 1; // stays up until clicked
    return a;
}

inline void writeAlarms(const QString& path, const std::vector<TAlarm>& alarms) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    WriteAlarms(file, alarms);
}

inline std::vector<TAlarm> readAlarms(const QString& path) {
    QFile file(path);
    std::vector<TAlarm> alarms;
    if (file.open(QIODevice::ReadOnly))
        ReadAlarms(file, alarms);
    return alarms;
}
