#include "FaceReference.h"

#include "common/Rounding.h"
#include "face/FaceColors.h"
#include "face/FaceGeometry.h"

#include <cmath>

namespace {
QRgb sweepColor(const tBandColor& band, long double a, double alfa) {
    qint64 k = RoundHalfEven((a + alfa + FaceGeometry::Pi) * 1000) % 6283;
    if (k < 0)
        k += 6283;
    const TColor c = CalcMColor(band.StColor, band.EndColor, 6283, band.MidColor, qint32(k));
    return qRgb(Color::Red(c), Color::Green(c), Color::Blue(c));
}
} // namespace

namespace {
void paintSweeps(QImage& image, double InnerAlfa, double OuterAlfa, const TClock& clock) {
    const int width = image.width(), height = image.height();
    const long double cx = width / 2.0L, cy = height / 2.0L;
    const long double rOut = clock.OuterBand.Edge * cx / 100;
    const long double rIn = clock.InnerBand.Edge * cy / 100;
    const long double cm = std::min(cx, cy);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const long double dx = x - cx, dy = y - cy;
            const long double r2 = dx * dx + dy * dy;
            if (!clock.SqrShape && (r2 > cm * cm || (rOut * rOut < r2 && r2 < rIn * rIn)))
                continue;
            long double a;
            if (dx == 0)
                a = dy > 0 ? FaceGeometry::Pi / 2 : -FaceGeometry::Pi / 2;
            else
                a = std::atan2(dy, dx);
            const bool inner =
                clock.SqrShape ? (std::abs(dx) < rIn && std::abs(dy) < rIn) : r2 < rIn * rIn;
            const bool outer =
                clock.SqrShape ? (std::abs(dx) > rOut || std::abs(dy) > rOut) : r2 > rOut * rOut;
            if (inner)
                image.setPixel(x, y, sweepColor(clock.InnerBand, a, InnerAlfa));
            if (outer)
                image.setPixel(x, y, sweepColor(clock.OuterBand, a, OuterAlfa));
        }
    }
}
} // namespace

namespace {
// The band fill and the sweeps, with the production ticks under and hand lines over them when
// `lines` is set.
QImage reference(double InnerAlfa, double OuterAlfa, int width, int height, const TClock& clock,
                 bool lines) {
    QImage image(width, height, QImage::Format_RGB32);
    if (width <= 0 || height <= 0)
        return image;
    image.fill(Color::ToQColor(clock.MidBandColor));
    const FaceGeometry g(width, height, clock);
    if (lines)
        PaintTicks(image, g, clock);
    paintSweeps(image, InnerAlfa, OuterAlfa, clock);
    if (lines)
        PaintHandLines(image, g, clock, InnerAlfa, OuterAlfa);
    return image;
}
} // namespace

QImage ReferenceRedraw(double InnerAlfa, double OuterAlfa, int width, int height,
                       const TClock& clock) {
    return reference(InnerAlfa, OuterAlfa, width, height, clock, true);
}

QImage ReferenceSweeps(double InnerAlfa, double OuterAlfa, int width, int height,
                       const TClock& clock) {
    return reference(InnerAlfa, OuterAlfa, width, height, clock, false);
}
