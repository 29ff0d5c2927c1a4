#include "FaceRenderer.h"

#include "FaceColors.h"
#include "FaceGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
// Distances are compared as integers: 2·dx and 2·dy are whole numbers, so "r² < T" is exactly
// "4r² < ceil(4T)", and likewise for the other comparisons.
qint64 ceilTimes(long double value, long double factor) {
    return qint64(std::clamp(std::ceil(value * factor), -1.0L, 1e15L));
}
qint64 floorTimes(long double value, long double factor) {
    return qint64(std::clamp(std::floor(value * factor), -1.0L, 1e15L));
}

// One sweep's colours, and the same colours laid out for every raw step this picture can produce,
// so that no remainder is needed per pixel: raw steps run from `base` over a little more than a
// whole turn.
struct SweepTable {
    double alfa;
    double offset; // (alfa + π) × 1000, added to a pixel's angle × 1000
    qint64 base;
    std::array<QRgb, FaceGeometry::Steps> turn;
    std::array<QRgb, FaceGeometry::Steps + 8> raw;

    SweepTable(const tBandColor& band, double sweepAlfa)
        : alfa(sweepAlfa)
        , offset(double((sweepAlfa + FaceGeometry::Pi) * 1000))
        , base(qint64(std::floor(offset)) - 3146) {
        SweepColors(band, turn.data());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const qint64 k = (base + qint64(i)) % FaceGeometry::Steps;
            raw[i] = turn[k < 0 ? k + FaceGeometry::Steps : k];
        }
    }

    // The colour of a pixel whose angle × 1000 is `angle1000`. The cheap sum differs from the
    // exact one by far less than 1e-7, so only a sum that close to a half step can round the
    // other way; there the exact step decides.
    QRgb color(double angle1000, long double dx, long double dy) const {
        const double v = angle1000 + offset;
        // Adding and taking away 1.5 × 2^52 rounds to the nearest whole number, halves to even,
        // without a library call; |v| stays far below 2^51.
        constexpr double magic = 6755399441055744.0;
        const double nearest = (v + magic) - magic;
        if (std::abs(v - nearest) > 0.5 - 1e-7)
            return turn[SweepStep(PixelAngle(dx, dy), alfa)];
        return raw[qint64(nearest) - base];
    }
};

// Angles beyond any the clock produces are brought back by whole turns, which keeps every
// intermediate value within range.
double withinTurns(double alfa) {
    if (std::isfinite(alfa) && std::abs(alfa) < 1e6)
        return alfa;
    return std::isfinite(alfa) ? std::remainder(alfa, 2 * std::numbers::pi) : 0.0;
}
} // namespace

void FaceRenderer::prepare(int width, int height) {
    if (width == fWidth && height == fHeight)
        return;
    fWidth = width;
    fHeight = height;
    fAngle.resize(std::size_t(width) * height);
    fDx2.resize(width);
    fDy2.resize(height);
    const long double cx = width / 2.0L, cy = height / 2.0L;
    for (int x = 0; x < width; ++x)
        fDx2[x] = qint64(2 * x - width) * (2 * x - width);
    for (int y = 0; y < height; ++y)
        fDy2[y] = qint64(2 * y - height) * (2 * y - height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fAngle[std::size_t(y) * width + x] = double(PixelAngle(x - cx, y - cy) * 1000);
}

void FaceRenderer::paintSweeps(QImage& image, double InnerAlfa, double OuterAlfa,
                               const TClock& clock) const {
    const FaceGeometry g(fWidth, fHeight, clock);
    const SweepTable inner(clock.InnerBand, InnerAlfa);
    const SweepTable outer(clock.OuterBand, OuterAlfa);

    // Round face: 4r² against the squared radii. Square face: |2dx| and |2dy| against the
    // half-sides.
    const qint64 outside = floorTimes(g.cm * g.cm, 4);
    const qint64 innerBelow = ceilTimes(g.RIn * g.RIn, 4);
    const qint64 outerAbove = floorTimes(g.ROut * g.ROut, 4);
    const qint64 innerHalf = ceilTimes(g.RIn, 2);
    const qint64 outerHalf = floorTimes(g.ROut, 2);

    for (int y = 0; y < fHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double* angle = fAngle.data() + std::size_t(y) * fWidth;
        const long double dy = y - g.cy;
        const qint64 dy2 = fDy2[y];
        const qint64 ady = std::abs(2 * y - fHeight);
        for (int x = 0; x < fWidth; ++x) {
            const SweepTable* band = nullptr;
            if (!g.square) {
                const qint64 r2 = fDx2[x] + dy2;
                if (r2 > outside || (r2 > outerAbove && r2 < innerBelow))
                    continue;
                band = r2 > outerAbove ? &outer : (r2 < innerBelow ? &inner : nullptr);
            } else {
                const qint64 adx = std::abs(2 * x - fWidth);
                band = (adx > outerHalf || ady > outerHalf)
                           ? &outer
                           : (adx < innerHalf && ady < innerHalf ? &inner : nullptr);
            }
            if (band)
                line[x] = band->color(angle[x], x - g.cx, dy);
        }
    }
}

void FaceRenderer::Redraw(double InnerAlfa, double OuterAlfa, QImage& Drawing,
                          const TClock& wClock) {
    if (Drawing.format() != QImage::Format_RGB32)
        Drawing = Drawing.convertToFormat(QImage::Format_RGB32);
    const int width = Drawing.width(), height = Drawing.height();
    if (width <= 0 || height <= 0)
        return;
    InnerAlfa = withinTurns(InnerAlfa);
    OuterAlfa = withinTurns(OuterAlfa);
    prepare(width, height);

    Drawing.fill(Color::ToQColor(wClock.MidBandColor));
    const FaceGeometry g(width, height, wClock);
    PaintTicks(Drawing, g, wClock);
    paintSweeps(Drawing, InnerAlfa, OuterAlfa, wClock);
    PaintHandLines(Drawing, g, wClock, InnerAlfa, OuterAlfa);
}
