// Rendering one face picture, the fast renderer against the plain reference, default skin at
// 10:10. Report medians of the repetitions: ./dev bench --benchmark_filter=Redraw
#include "FaceReference.h"

#include "face/FaceRenderer.h"
#include "face/OffscreenClock.h"
#include "face/TickAngles.h"

#include <benchmark/benchmark.h>

namespace {
const TickAngles Angles(QTime(10, 10));

void BM_RedrawFast(benchmark::State& state) {
    const int size = int(state.range(0));
    const TClock clock = DefaultClock();
    FaceRenderer renderer;
    QImage image(size, size, QImage::Format_RGB32);
    renderer.Redraw(Angles.HourAlfa, Angles.MinAlfaNext, image, clock); // the size is prepared
    for (auto _ : state) {
        renderer.Redraw(Angles.HourAlfa, Angles.MinAlfaMy, image, clock);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RedrawReference(benchmark::State& state) {
    const int size = int(state.range(0));
    const TClock clock = DefaultClock();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReferenceRedraw(Angles.HourAlfa, Angles.MinAlfaMy, size, size, clock));
}

// The whole clock as a scaled desktop shows it: arguments are the size in logical pixels and the
// device pixels per logical one in tenths. Budget at 2x: a full redraw within three times the
// 1x one, an ordinary tick under a millisecond.
TClock scaledSkin(int size) {
    TClock clock = DefaultClock();
    clock.Size = size;
    clock.TexStyle.setText("13"); // a pattern overlay, composed once per minute
    clock.TexTransparency = 50;
    return clock;
}

void BM_ClockFullRedraw(benchmark::State& state) {
    TClock clock = scaledSkin(int(state.range(0)));
    OffscreenClock view(clock, state.range(1) / 10.0);
    view.Tick().Now = [] {
        return QDateTime(QDate(2026, 12, 12), QTime(10, 10, 30));
    };
    view.Tick().Timer1Timer();
    for (auto _ : state) {
        view.Tick().UpdateClock();
        benchmark::DoNotOptimize(view.Picture().constBits());
    }
}

void BM_ClockTick(benchmark::State& state) {
    TClock clock = scaledSkin(int(state.range(0)));
    OffscreenClock view(clock, state.range(1) / 10.0);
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
} // namespace

BENCHMARK(BM_ClockFullRedraw)
    ->Args({1000, 10})
    ->Args({1000, 20})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(BM_ClockTick)
    ->Args({1000, 10})
    ->Args({1000, 20})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10);
BENCHMARK(BM_RedrawFast)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10);
BENCHMARK(BM_RedrawReference)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);
