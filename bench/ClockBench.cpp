// One tick of the clock, off screen, at 1x: an ordinary second and a full redraw.
#include "ClockTicks.h"

namespace {
void BM_TickNormal(benchmark::State& state) {
    ClockTicks::TickNormal(state);
}

void BM_FullRedraw(benchmark::State& state) {
    ClockTicks::FullRedraw(state);
}
} // namespace

BENCHMARK(BM_TickNormal)->Args({400, 10})->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_FullRedraw)->Args({1000, 10})->Unit(benchmark::kMillisecond)->Repetitions(10);
