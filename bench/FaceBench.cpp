// Rendering one face picture, the fast renderer against the plain reference, default skin at
// 10:10. Report medians of the repetitions: ./dev bench --benchmark_filter=Redraw
#include "ClockTicks.h"
#include "FaceReference.h"

#include "face/FaceRenderer.h"
#include "face/TickAngles.h"

#include <benchmark/benchmark.h>

namespace {
const TickAngles Angles(QTime(10, 10));

void BM_RedrawFast(benchmark::State& state) {
    const int size = int(state.range(0));
    const TClock clock = DefaultClock();
    FaceRenderer renderer;
    QImage image(size, size, QImage::Format_RGB32);
    renderer.Redraw(Angles.HourAlfa, Angles.MinAlfaNext, image, clock); // makes the band spans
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

// The whole clock at 1000 pixels, at 1x and on a desktop scaled 2x. Budget at 2x: a full
// redraw within three times the 1x one, an ordinary tick under a millisecond.
void BM_ClockFullRedraw(benchmark::State& state) {
    ClockTicks::FullRedraw(state);
}

void BM_ClockTick(benchmark::State& state) {
    ClockTicks::TickNormal(state);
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
