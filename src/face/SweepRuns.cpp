#include "SweepRuns.h"

#include "ClockRecord.h"
#include "FaceColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
// A computed crossing is trusted only this far from a pixel; closer, the pixel's own exact angle
// decides. The errors it covers stay below 1e-5 of a pixel on the largest face.
constexpr double Hair = 1e-4;
constexpr double Pi = std::numbers::pi; // FaceGeometry::Pi, as the doubles the rows use
constexpr double Infinity = std::numeric_limits<double>::infinity();
} // namespace

SweepRuns::SweepRuns(const tBandColor& band, double alfa, double cx)
    : fAlfa(alfa)
    , fCx(cx)
    // Raw steps start half a turn and a few steps (3146) below the sweep's offset, so
    // every angle from −π to π lands on one without wrapping.
    , fBase(qint64(std::floor(double((alfa + FaceGeometry::Pi) * 1000))) - 3146) {
    std::array<QRgb, FaceGeometry::Steps> turn;
    SweepColors(band, turn.data());
    fFirst.reserve(RawSteps + 1);
    fColor.reserve(RawSteps);
    for (int i = 0; i < RawSteps; ++i) {
        const qint64 k = (fBase + i) % FaceGeometry::Steps;
        const QRgb color = turn[k < 0 ? k + FaceGeometry::Steps : k];
        if (fColor.empty() || color != fColor.back()) {
            fFirst.push_back(i);
            fColor.push_back(color);
        }
    }
    fFirst.push_back(RawSteps);
    fCotBelow.reserve(fFirst.size());
    fCotAbove.reserve(fFirst.size());
    // A pixel is on raw step i or beyond from the angle (i + base − ½) / 1000 − alfa − π on. Below
    // the centre angles run over (0, π), above it over (−π, 0); the edge's ray crosses a row where
    // x − cx = dy · cot.
    for (int first : fFirst) {
        const double edge = double((first + fBase - 0.5L) / 1000 - fAlfa - FaceGeometry::Pi);
        const double cot = 1 / std::tan(edge);
        fCotBelow.push_back(edge <= 0 ? Infinity : (edge >= Pi ? -Infinity : cot));
        fCotAbove.push_back(edge <= -Pi ? Infinity : (edge >= 0 ? -Infinity : cot));
    }
}

// The exact raw step of one pixel, as the whole face is measured.
qint64 SweepRuns::rawStep(double dx, double dy) const {
    return RawSweepStep(PixelAngle(dx, dy), fAlfa) - fBase;
}

namespace {
// Runs are a few pixels long, longer on a large face: they are written eight pixels at a time,
// past the run's end where the runs to its right paint over them, and a last block ending on
// the run's last pixel.
inline void fill8(QRgb* at, QRgb color) {
    for (int k = 0; k < 8; ++k)
        at[k] = color;
}

inline void fillRun(QRgb* line, int x, int last, int to, QRgb color) {
    int i = x;
    for (; i <= last && i + 8 <= to; i += 8)
        fill8(line + i, color);
    if (i > last)
        return;
    if (last - 7 >= x) {
        fill8(line + last - 7, color);
    } else {
        for (; i <= last; ++i)
            line[i] = color;
    }
}
} // namespace

// Below the centre the angle falls from π to 0 as x grows: a pixel has come to an edge while it
// is left of the crossing. Above the centre it rises from −π to 0: right of the crossing. Either
// way a run's pixels lie left of the crossing of the edge that ends it: its own first step's
// (falling) or the next run's (rising).
template <bool Falling>
void SweepRuns::paintRow(QRgb* line, int from, int to, double dy, const double* cot) const {
    const int runs = int(fColor.size());
    const auto crossing = [&](int edge) {
        return fCx + dy * cot[edge];
    };
    const auto reaches = [&](int edge, int x) {
        const double cut = crossing(edge);
        if (std::abs(x - cut) < Hair)
            return rawStep(x - fCx, dy) >= fFirst[edge];
        return Falling ? x < cut : x > cut;
    };
    const auto endingEdge = [](int run) {
        return Falling ? run : run + 1;
    };
    // The last run pixel x has come to, by bisection between one it has come to and one it has
    // not.
    const auto bisect = [&](int x, int reached, int notReached) {
        while (notReached - reached > 1) {
            const int mid = reached + (notReached - reached) / 2;
            (reaches(mid, x) ? reached : notReached) = mid;
        }
        return reached;
    };

    int run = bisect(from, 0, runs);
    double cut = crossing(endingEdge(run));
    for (int x = from;;) {
        int last = to - 1;
        if (cut < x) {
            last = x; // only a hair before it, where pixel x was found inside
        } else if (cut < to) {
            const double whole = std::floor(cut);
            if (cut - whole > Hair && whole + 1 - cut > Hair) {
                last = int(whole);
            } else {
                const int p = int(std::nearbyint(cut));
                last = std::clamp(reaches(endingEdge(run), p) == Falling ? p : p - 1, x, to - 1);
            }
        }
        fillRun(line, x, last, to, fColor[run]);
        x = last + 1;
        if (x >= to)
            return;
        // Usually pixel x lies in the neighbouring run, left of that run's ending edge.
        const int next = Falling ? run - 1 : run + 1;
        cut = crossing(endingEdge(next));
        if (x < cut - Hair || (x < cut + Hair && reaches(endingEdge(next), x) == Falling)) {
            run = next;
            continue;
        }
        // Else some runs are narrower than a pixel: gallop over them, then bisect.
        int stride = 2;
        if (Falling) {
            int below = next - 1;
            while (below > 0 && !reaches(below, x)) {
                run = below;
                below = std::max(0, below - stride);
                stride *= 2;
            }
            run = bisect(x, below, run);
        } else {
            int above = next + 1;
            run = next;
            while (above < runs && reaches(above, x)) {
                run = above;
                above = std::min(runs, above + stride);
                stride *= 2;
            }
            run = bisect(x, run, above);
        }
        cut = crossing(endingEdge(run));
    }
}

void SweepRuns::PaintRow(QRgb* line, int from, int to, double dy) const {
    if (from >= to)
        return;
    if (dy > 0)
        return paintRow<true>(line, from, to, dy, fCotBelow.data());
    if (dy < 0)
        return paintRow<false>(line, from, to, dy, fCotAbove.data());
    // The centre row: one angle left of the centre, one right and one at it.
    for (int x = from; x < to;) {
        const double dx = x - fCx;
        const int end = dx < 0 ? std::min(to, int(std::ceil(fCx))) : (dx == 0 ? x + 1 : to);
        const auto run = std::ranges::upper_bound(fFirst, rawStep(dx, dy)) - fFirst.begin() - 1;
        std::fill(line + x, line + end, fColor[run]);
        x = end;
    }
}
