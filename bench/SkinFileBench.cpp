// Loading and saving a skin: what a gallery click and "Save skin as..." cost.
#include "face/SkinFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
void BM_OpenClock(benchmark::State& state) {
    QTemporaryDir dir;
    SkinFile skin;
    Clock = DefaultClock();
    const QString path = dir.filePath("bench.clk");
    skin.SaveClock(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(skin.OpenClock(path));
}
BENCHMARK(BM_OpenClock);

void BM_SaveClock(benchmark::State& state) {
    QTemporaryDir dir;
    SkinFile skin;
    const QString path = dir.filePath("bench.clk");
    for (auto _ : state)
        skin.SaveClock(path);
}
BENCHMARK(BM_SaveClock);
} // namespace
