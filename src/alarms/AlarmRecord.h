#pragma once

#include "common/DateTime.h"
#include "common/ShortString.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Flags by position, 1-based: "N" set, anything else clear. The length byte is not kept up to
// date by the program that writes them, so it is never consulted.
template <std::size_t Count>
struct FlagString {
    std::uint8_t Length;
    char Flags[Count];

    bool IsSet(int position) const {
        return position >= 1 && position <= int(Count) && Flags[position - 1] == 'N';
    }
    void Set(int position, bool on) {
        if (position >= 1 && position <= int(Count))
            Flags[position - 1] = on ? 'N' : 'F';
    }
};

// One alarm; also the alarms file's record, so every byte is part of the format.
struct TAlarm {
    std::uint8_t Enabled;
    std::uint8_t Gap1[7];
    TDateTime LastDayRung;  // the whole day it last rang, 0 for never
    std::int32_t AlarmMode; // 0 once, 1 daily, 2 weekly, 3 monthly
    std::uint8_t Gap2[4];
    TDateTime AlarmTime; // only its time of day counts
    TDateTime OnceDate;
    std::uint8_t DeleteAfterPlaying;
    std::uint8_t DeleteAfterExpiration;
    std::uint8_t Gap3[2];
    std::int32_t DailyEvery;
    TDateTime DailyStartDate;
    std::int32_t WeeklyEvery;
    std::uint8_t Gap4[4];
    TDateTime WeeklyStartDate;
    FlagString<7> WeeklyWeekdays; // Monday .. Sunday
    std::uint8_t MonthlyThe;      // false: day D; true: the Nth weekday
    std::uint8_t Gap5[3];
    std::int32_t MonthlyDay;
    std::int32_t MonthlyThe1;     // 1 first .. 4 fourth, 5 last
    std::int32_t MonthlyThe2;     // 1 Monday .. 7 Sunday
    FlagString<12> MonthlyMonths; // January .. December
    ShortString<12> Name;
    ShortString<180> VisualFile;
    ShortString<180> SoundFile;
    ShortString<180> DocFile;
    std::uint8_t SoundOn;
    std::uint8_t AudioPic; // show a picture or text; otherwise open DocFile
    std::uint8_t Gap6;
    std::int32_t SoundLength; // minutes: 0 (play once), 1, 3, 5, 10, 30, 60, 9999
};

static_assert(sizeof(TAlarm) == 672);
static_assert(std::is_trivially_copyable_v<TAlarm> && std::is_standard_layout_v<TAlarm>);
static_assert(offsetof(TAlarm, LastDayRung) == 8);
static_assert(offsetof(TAlarm, AlarmMode) == 16);
static_assert(offsetof(TAlarm, AlarmTime) == 24);
static_assert(offsetof(TAlarm, OnceDate) == 32);
static_assert(offsetof(TAlarm, DeleteAfterPlaying) == 40);
static_assert(offsetof(TAlarm, DeleteAfterExpiration) == 41);
static_assert(offsetof(TAlarm, DailyEvery) == 44);
static_assert(offsetof(TAlarm, DailyStartDate) == 48);
static_assert(offsetof(TAlarm, WeeklyEvery) == 56);
static_assert(offsetof(TAlarm, WeeklyStartDate) == 64);
static_assert(offsetof(TAlarm, WeeklyWeekdays) == 72);
static_assert(offsetof(TAlarm, MonthlyThe) == 80);
static_assert(offsetof(TAlarm, MonthlyDay) == 84);
static_assert(offsetof(TAlarm, MonthlyThe1) == 88);
static_assert(offsetof(TAlarm, MonthlyThe2) == 92);
static_assert(offsetof(TAlarm, MonthlyMonths) == 96);
static_assert(offsetof(TAlarm, Name) == 109);
static_assert(offsetof(TAlarm, VisualFile) == 122);
static_assert(offsetof(TAlarm, SoundFile) == 303);
static_assert(offsetof(TAlarm, DocFile) == 484);
static_assert(offsetof(TAlarm, SoundOn) == 665);
static_assert(offsetof(TAlarm, AudioPic) == 666);
static_assert(offsetof(TAlarm, SoundLength) == 668);

// All alarms, in the order they were made; an alarm is known everywhere by its index.
extern std::vector<TAlarm> Alarms;
