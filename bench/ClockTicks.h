#pragma once

// One tick of the clock, off screen: an ordinary second (marker, read-out, repaint of the
// drawing area) and a full redraw (shape, two faces, overlay, read-out). Arguments: the size in
// logical pixels and, optionally, the desktop's scale in tenths (20 for 200 %).
#include "face/OffscreenClock.h"

#include <benchmark/benchmark.h>

namespace ClockTicks {
inline TClock skin(const benchmark::State& state) {
    TClock clock = DefaultClock();
    clock.Size = int(state.range(0));
    clock.TexStyle.setText("13"); // a pattern overlay, composed once per minute
    clock.TexTransparency = 50;
    return clock;
}

inline double ratio(const benchmark::State& state) {
    return state.range(1) / 10.0;
}

inline void TickNormal(benchmark::State& state) {
    TClock clock = skin(state);
    OffscreenClock view(clock, ratio(state));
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

inline void FullRedraw(benchmark::State& state) {
    TClock clock = skin(state);
    OffscreenClock view(clock, ratio(state));
    view.Tick().Now = [] {
        return QDateTime(QDate(2026, 12, 12), QTime(10, 10, 30));
    };
    view.Tick().Timer1Timer();
    for (auto _ : state) {
        view.Tick().UpdateClock();
        benchmark::DoNotOptimize(view.Picture().constBits());
    }
}
} // namespace ClockTicks
