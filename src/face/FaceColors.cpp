#include "FaceColors.h"

#include "ClockRecord.h"
#include "common/Rounding.h"

#include <cstdlib>

TColor CalcColor(TColor FirstColor, TColor LastColor, qint32 Range, qint32 index) {
    const TColor first = Color::ColorToRGB(FirstColor);
    const TColor last = Color::ColorToRGB(LastColor);
    const auto channel = [&](int shift) {
        const qint32 s = (first >> shift) & 0xFF;
        const qint32 e = (last >> shift) & 0xFF;
        // Callers keep index within 0..Range, so the channel stays between its end values; the
        // mask only keeps a stray one from spilling into its neighbours.
        return static_cast<quint32>(s + MulDiv(index, e - s, Range)) & 0xFFu;
    };
    return static_cast<TColor>(channel(0) | channel(8) << 8 | channel(16) << 16);
}

TColor CalcMColor(TColor FirstColor, TColor LastColor, qint32 Range, qint32 MPoint, qint32 index) {
    qint32 mp = MPoint == 0 ? 50 : MPoint;
    mp = qBound(1, mp, 99);
    const auto idx = static_cast<qint32>(RoundHalfEven(static_cast<long double>(Range) * mp / 100));
    const TColor middle = CalcColor(FirstColor, LastColor, Range, Range / 2);
    if (index < idx)
        return CalcColor(FirstColor, middle, idx, index);
    return CalcColor(middle, LastColor, Range - idx, index - idx);
}

namespace {
// s + MulDiv(i, e - s, range) for i = 0, 1, 2, ...: the rounded quotient is carried from step
// to step instead of divided afresh.
class Ramp {
public:
    Ramp(int s, int e, qint32 range)
        : fStart(s)
        , fNegative(e < s)
        , fStep(2 * qint64(std::abs(e - s)))
        , fWhole(2 * qint64(range))
        , fRest(range) {}
    int value() const { return fStart + (fNegative ? -fQuotient : fQuotient); }
    void next() {
        fRest += fStep;
        while (fRest >= fWhole) {
            fRest -= fWhole;
            ++fQuotient;
        }
    }

private:
    int fStart;
    bool fNegative;
    qint64 fStep, fWhole, fRest;
    int fQuotient = 0;
};

void fillSegment(TColor first, TColor last, qint32 range, QRgb* out, qint32 count) {
    Ramp r(Color::Red(first), Color::Red(last), range);
    Ramp g(Color::Green(first), Color::Green(last), range);
    Ramp b(Color::Blue(first), Color::Blue(last), range);
    for (qint32 i = 0; i < count; ++i) {
        out[i] = qRgb(r.value(), g.value(), b.value());
        r.next();
        g.next();
        b.next();
    }
}
} // namespace

void SweepColors(const tBandColor& band, QRgb* colors) {
    constexpr qint32 steps = 6283;
    const TColor first = Color::ColorToRGB(band.StColor);
    const TColor last = Color::ColorToRGB(band.EndColor);
    const qint32 mp = qBound(1, band.MidColor == 0 ? 50 : band.MidColor, 99);
    const auto idx = static_cast<qint32>(RoundHalfEven(static_cast<long double>(steps) * mp / 100));
    const TColor middle = CalcColor(first, last, steps, steps / 2);
    fillSegment(first, middle, idx, colors, idx);
    fillSegment(middle, last, steps - idx, colors + idx, steps - idx);
}
