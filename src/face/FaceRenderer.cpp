#include "FaceRenderer.h"

#include "FaceGeometry.h"
#include "SweepRuns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Angles beyond any the clock produces are brought back by whole turns, which keeps every
// intermediate value within range.
double withinTurns(double alfa) {
    if (std::isfinite(alfa) && std::abs(alfa) < 1e6)
        return alfa;
    return std::isfinite(alfa) ? std::remainder(alfa, 2 * std::numbers::pi) : 0.0;
}
} // namespace

void FaceRenderer::Redraw(double InnerAlfa, double OuterAlfa, QImage& Drawing,
                          const TClock& wClock) {
    if (Drawing.format() != QImage::Format_RGB32)
        Drawing = Drawing.convertToFormat(QImage::Format_RGB32);
    const int width = Drawing.width(), height = Drawing.height();
    if (width <= 0 || height <= 0)
        return;
    InnerAlfa = withinTurns(InnerAlfa);
    OuterAlfa = withinTurns(OuterAlfa);

    const FaceGeometry g(width, height, wClock);
    if (!fBands || !fBands->Fits(g))
        fBands.emplace(g);
    // The middle band's colour first, only where no sweep will cover it; the ticks are drawn
    // across everything and the sweeps then paint over all but the middle band.
    const QRgb middle = Color::ToQColor(wClock.MidBandColor).rgb();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(Drawing.scanLine(y));
        for (const auto& span : fBands->Row(y))
            if (span.band == BandSpans::Band::None)
                std::fill(line + span.from, line + span.to, middle);
    }
    PaintTicks(Drawing, g, wClock);

    const SweepRuns inner(wClock.InnerBand, InnerAlfa, double(g.cx));
    const SweepRuns outer(wClock.OuterBand, OuterAlfa, double(g.cx));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(Drawing.scanLine(y));
        for (const auto& span : fBands->Row(y))
            if (span.band != BandSpans::Band::None)
                (span.band == BandSpans::Band::Inner ? inner : outer)
                    .PaintRow(line, span.from, span.to, double(y - g.cy));
    }
    PaintHandLines(Drawing, g, wClock, InnerAlfa, OuterAlfa);
}
