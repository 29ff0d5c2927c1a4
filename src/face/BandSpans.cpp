#include "BandSpans.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Distances are compared as integers: 2·dx and 2·dy are whole numbers, so "r² < T" is exactly
// "4r² < ceil(4T)", and likewise for the other comparisons.
qint64 ceilTimes(long double value, long double factor) {
    return qint64(std::clamp(std::ceil(value * factor), -1.0L, 1e15L));
}
qint64 floorTimes(long double value, long double factor) {
    return qint64(std::clamp(std::floor(value * factor), -1.0L, 1e15L));
}

// The first x of [from, to) where `holds` does, when it holds from some x on; `to` if nowhere.
template <class Predicate>
int firstWhere(int from, int to, Predicate holds) {
    while (from < to) {
        const int mid = from + (to - from) / 2;
        if (holds(mid))
            to = mid;
        else
            from = mid + 1;
    }
    return from;
}
} // namespace

BandSpans::Key BandSpans::keyOf(const FaceGeometry& g) {
    return {g.W,
            g.H,
            g.square,
            floorTimes(g.cm * g.cm, 4),
            ceilTimes(g.RIn * g.RIn, 4),
            floorTimes(g.ROut * g.ROut, 4),
            ceilTimes(g.RIn, 2),
            floorTimes(g.ROut, 2)};
}

BandSpans::BandSpans(const FaceGeometry& g)
    : fKey(keyOf(g)) {
    fRowStart.reserve(std::size_t(std::max(0, g.H)) + 1);
    for (int y = 0; y < g.H; ++y)
        addRow(y);
    fRowStart.push_back(int(fSpans.size()));
}

std::span<const BandSpans::Span> BandSpans::Row(int y) const {
    return std::span(fSpans).subspan(fRowStart[y], fRowStart[y + 1] - fRowStart[y]);
}

BandSpans::Band BandSpans::bandOf(qint64 measure, qint64 ady) const {
    if (!fKey.square) {
        const qint64 r2 = measure;
        if (r2 > fKey.outside || (r2 > fKey.outerAbove && r2 < fKey.innerBelow))
            return Band::None;
        return r2 > fKey.outerAbove ? Band::Outer
                                    : (r2 < fKey.innerBelow ? Band::Inner : Band::None);
    }
    const qint64 adx = measure;
    if (adx > fKey.outerHalf || ady > fKey.outerHalf)
        return Band::Outer;
    return adx < fKey.innerHalf && ady < fKey.innerHalf ? Band::Inner : Band::None;
}

void BandSpans::addRow(int y) {
    fRowStart.push_back(int(fSpans.size()));
    const int w = fKey.w;
    const qint64 ady = std::abs(2 * qint64(y) - fKey.h);
    // Round: the thresholds of 4r² = (2dx)² + (2dy)²; square: those of |2dx|.
    const auto measure = [&](int x) {
        const qint64 adx = std::abs(2 * qint64(x) - w);
        return fKey.square ? adx : adx * adx + ady * ady;
    };
    const qint64 thresholds[] = {fKey.square ? fKey.innerHalf : fKey.innerBelow,
                                 (fKey.square ? fKey.outerHalf : fKey.outerAbove) + 1,
                                 fKey.outside + 1};
    // |2dx| falls up to the middle and grows after it.
    const int middle = std::min(w / 2 + 1, w);
    std::array<int, 9> cuts{0, middle, w};
    std::size_t n = 3;
    for (qint64 t : thresholds) {
        cuts[n++] = firstWhere(0, middle, [&](int x) { return measure(x) < t; });
        cuts[n++] = firstWhere(middle, w, [&](int x) { return measure(x) >= t; });
    }
    std::sort(cuts.begin(), cuts.begin() + n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (cuts[i] == cuts[i + 1])
            continue;
        const Band band = bandOf(measure(cuts[i]), ady);
        if (int(fSpans.size()) > fRowStart.back() && fSpans.back().band == band)
            fSpans.back().to = cuts[i + 1];
        else
            fSpans.push_back({cuts[i], cuts[i + 1], band});
    }
}
