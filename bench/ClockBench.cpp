// One tick of the clock, off screen: an ordinary second (marker, read-out, repaint of the
// drawing area) and a full redraw (shape, two faces, overlay, read-out).
#include "face/OffscreenClock.h"

#include <benchmark/benchmark.h>

namespace {
void BM_TickNormal(benchmark::State& state) {
    TClock clock = DefaultClock();
    clock.Size = int(state.range(0));
    clock.TexStyle.setText("13"); // a pattern overlay, composed once per minute
    clock.TexTransparency = 50;
    OffscreenClock view(clock);
    QTime time(10, 10, 0);
    view.Tick().Now = [&] {
        return QDateTime(QDate(2026, 12, 12), time);
    };
    view.Tick().Timer1Timer();
    int second = 0;
    for (auto _ : state) {
        // Seconds 1..58 of the same minute: never a minute change.
        time = QTime(10, 10, 1 + second++ % 58);
        view.Tick().Timer1Timer();
        benchmark::DoNotOptimize(view.Picture().constBits());
    }
}

void BM_FullRedraw(benchmark::State& state) {
    TClock clock = DefaultClock();
    clock.Size = int(state.range(0));
    clock.TexStyle.setText("13");
    clock.TexTransparency = 50;
    OffscreenClock view(clock);
    view.Tick().Now = [] {
        return QDateTime(QDate(2026, 12, 12), QTime(10, 10, 30));
    };
    view.Tick().Timer1Timer();
    for (auto _ : state) {
        view.Tick().UpdateClock();
        benchmark::DoNotOptimize(view.Picture().constBits());
    }
}
} // namespace

BENCHMARK(BM_TickNormal)->Arg(400)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_FullRedraw)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(10);
