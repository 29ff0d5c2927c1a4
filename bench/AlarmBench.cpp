// The schedule: the tick's question over many alarms, and the editor's next-date column.
#include "alarms/AlarmSchedule.h"
#include "alarms/AlarmTestSupport.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {
TAlarm alarm(int mode, QTime time) {
    TAlarm a = MakeAlarm(mode, time);
    a.DailyStartDate = a.WeeklyStartDate = Day(2026, 1, 1);
    std::memset(a.WeeklyWeekdays.Flags, 'N', 7);
    std::memset(a.MonthlyMonths.Flags, 'N', 12);
    a.MonthlyThe = 1;
    a.MonthlyThe1 = a.MonthlyThe2 = 5;
    return a;
}

// 1,000 alarms of every kind at times of the whole day; at 12:00:02 none of them is due.
void BM_CheckAlarm1000(benchmark::State& state) {
    std::vector<TAlarm> alarms;
    for (int i = 0; i < 1000; ++i)
        alarms.push_back(alarm(i % 4, QTime(i % 24 == 12 ? 13 : i % 24, i % 60)));
    const TDateTime now = DateTime::FromDateAndTime(QDate(2026, 12, 11), QTime(12, 0, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckAlarm(false, now, -1, alarms));
}
BENCHMARK(BM_CheckAlarm1000)->Unit(benchmark::kMicrosecond)->Repetitions(10);

// The last Friday of the month, asked on the first day of a month.
void BM_NextDateRingLastFriday(benchmark::State& state) {
    const TAlarm lastFriday = alarm(3, QTime(18, 0));
    const TDateTime now = DateTime::FromDateAndTime(QDate(2026, 12, 1), QTime(9, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(NextDateRing(lastFriday, now));
}
BENCHMARK(BM_NextDateRingLastFriday)->Unit(benchmark::kMicrosecond)->Repetitions(10);
} // namespace
