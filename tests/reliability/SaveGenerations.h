#pragma once

// One "generation" of the three files the clock saves (a skin, the alarms, the settings), with
// content that differs from one generation to the next in bytes and in length, saved through the
// program's own code, and read back to tell which generation a file holds.

#include "alarms/AlarmStore.h"
#include "face/ClockRecord.h"
#include "face/SkinFile.h"
#include "storage/DataLocations.h"
#include "storage/IniFile.h"

#include <QFile>

#include <cstring>
#include <optional>

namespace SaveGenerations {

inline QString Tag(int gen) {
    return QStringLiteral("gen %1 ").arg(gen) + QString(gen % 97, u'x');
}

inline TClock SkinOf(int gen) {
    TClock c = DefaultClock();
    c.Size = 100 + gen % 900;
    c.Dummy.setText(Tag(gen).left(200));
    return c;
}

inline std::vector<TAlarm> AlarmsOf(int gen) {
    std::vector<TAlarm> alarms(std::size_t(1 + gen % 7));
    for (TAlarm& a : alarms) {
        std::memset(&a, 0, sizeof a);
        a.Enabled = 1;
        a.DailyEvery = gen;
        a.Name.setText(Tag(gen).left(60));
    }
    return alarms;
}

// The files live in `folder`: the skin by name, the alarms and settings where the program keeps
// them when APPDATA names `folder`'s parent.
inline QString SkinPath(const QString& folder) {
    return folder + QStringLiteral("/skin.clk");
}

// Saves generation `gen` of all three; throws BrevalonError as the program's saves do.
inline void Save(const QString& folder, int gen) {
    TClock skin = SkinOf(gen);
    SkinFile(skin).SaveClock(SkinPath(folder));
    std::vector<TAlarm> alarms = AlarmsOf(gen);
    AlarmStore(alarms).Save();
    IniFile(DataFileForSaving(QStringLiteral("brevalon.ini")))
        .WriteString(QStringLiteral("Default"), QStringLiteral("Skin"), Tag(gen));
}

inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The generation a file holds when it is exactly one generation's content, else nothing.
inline std::optional<int> SkinGeneration(const QString& path) {
    const QByteArray bytes = Bytes(path);
    if (bytes.size() != qsizetype(sizeof(TClock)))
        return std::nullopt;
    TClock c;
    std::memcpy(&c, bytes.constData(), sizeof c);
    const int gen = c.Dummy.text().section(u' ', 1, 1).toInt();
    const TClock expected = SkinOf(gen);
    if (std::memcmp(&c, &expected, sizeof c) != 0)
        return std::nullopt;
    return gen;
}

inline std::optional<int> AlarmsGeneration(const QString& path) {
    const QByteArray bytes = Bytes(path);
    if (bytes.size() < qsizetype(sizeof(TAlarm)))
        return std::nullopt;
    TAlarm first;
    std::memcpy(&first, bytes.constData(), sizeof first);
    const int gen = first.DailyEvery;
    const std::vector<TAlarm> expected = AlarmsOf(gen);
    if (bytes != QByteArray(reinterpret_cast<const char*>(expected.data()),
                            qsizetype(expected.size() * sizeof(TAlarm))))
        return std::nullopt;
    return gen;
}

inline std::optional<int> SettingsGeneration(const QString& path) {
    const QByteArray bytes = Bytes(path);
    const int gen = IniFile(path).ReadString("Default", "Skin", {}).section(u' ', 1, 1).toInt();
    if (bytes != "[Default]\nSkin=" + Tag(gen).toUtf8() + "\n")
        return std::nullopt;
    return gen;
}

} // namespace SaveGenerations
