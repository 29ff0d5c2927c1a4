#include "FaceGeometry.h"

#include "FaceColors.h"
#include "common/Rounding.h"

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Far-away points stay representable; lines towards them are shortened before drawing anyway.
int toPixel(qint64 v) {
    return int(std::clamp<qint64>(v, INT_MIN / 2, INT_MAX / 2));
}

long double sign(long double v) {
    return v > 0 ? 1.0L : (v < 0 ? -1.0L : 0.0L);
}

// Lines may be asked to end far outside the picture (a hand-edited skin can hold any edge);
// shortening them along their own direction keeps every visible pixel and the painter sane.
QLineF withinReach(QPointF from, QPointF to, const QImage& image, qreal width) {
    const qreal reach = 2.0 * (image.width() + image.height()) + width;
    const QPointF d = to - from;
    const qreal longest = std::max(std::abs(d.x()), std::abs(d.y()));
    if (longest > reach)
        to = from + d * (reach / longest);
    return QLineF(from, to);
}

void paintLine(QPainter& p, const QImage& image, QPoint from, QPoint to, TColor color,
               qint64 width) {
    // A width of 1 or less, 0 and negatives too, draws a line one pixel wide.
    const qreal w =
        width <= 1 ? 1.0 : std::min<qreal>(qreal(width), 4.0 * (image.width() + image.height()));
    QPen pen(Color::ToQColor(color), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (w <= 1)
        pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(withinReach(from, to, image, w));
}
} // namespace

FaceGeometry::FaceGeometry(int width, int height, const TClock& clock)
    : W(width)
    , H(height)
    , cx(width / 2.0L)
    , cy(height / 2.0L)
    , ROut(clock.OuterBand.Edge * cx / 100)
    , RIn(clock.InnerBand.Edge * cy / 100)
    , cm(std::min(cx, cy))
    , square(clock.SqrShape != 0) {}

QPoint FaceGeometry::Centre() const {
    return QPoint(int(RoundHalfEven(cx)), int(RoundHalfEven(cy)));
}

QPoint FaceGeometry::PolarToDecar(long double Alfa, long double Radius) const {
    const qint64 ix = RoundHalfEven(std::cos(Alfa) * Radius);
    const qint64 iy = RoundHalfEven(std::sin(Alfa) * Radius);
    if (!square)
        return QPoint(toPixel(RoundHalfEven(cx) + ix), toPixel(RoundHalfEven(cy) + iy));
    qint64 tx, ty;
    if (std::abs(ix) > std::abs(iy)) {
        tx = RoundHalfEven(sign(ix) * Radius);
        ty = RoundHalfEven(std::tan(Alfa) * tx);
    } else {
        ty = RoundHalfEven(sign(iy) * Radius);
        tx = RoundHalfEven(1.0L / std::tan(Alfa) * ty);
    }
    return QPoint(toPixel(RoundHalfEven(tx + cx)), toPixel(RoundHalfEven(ty + cy)));
}

qint64 RawSweepStep(long double a, double alfa) {
    return RoundHalfEven((a + alfa + FaceGeometry::Pi) * 1000);
}

qint32 SweepStep(long double a, double alfa) {
    const qint64 raw = RawSweepStep(a, alfa);
    // Angles from the tick keep the sum positive; any other angle still lands on a step.
    const qint64 k = raw % FaceGeometry::Steps;
    return static_cast<qint32>(k < 0 ? k + FaceGeometry::Steps : k);
}

long double PixelAngle(long double dx, long double dy) {
    if (dx == 0)
        return dy > 0 ? FaceGeometry::Pi / 2 : -FaceGeometry::Pi / 2;
    return std::atan2(dy, dx);
}

void PaintTicks(QImage& image, const FaceGeometry& g, const TClock& clock) {
    QPainter p(&image);
    constexpr double step = 0.5235987755982989; // π/6 as a 64-bit real
    for (int i = -5; i <= 6; ++i) {
        const qint64 width = qint64(clock.TicsWidth) + (i == -3 ? 2 : 0);
        paintLine(p, image, g.Centre(), g.PolarToDecar(i * step, g.ROut + 2), clock.TicsColor,
                  width);
    }
}

void PaintHandLines(QImage& image, const FaceGeometry& g, const TClock& clock, double InnerAlfa,
                    double OuterAlfa) {
    QPainter p(&image);
    const qint32 middle = 3142; // Round(6283 / 2)
    const TColor hour = CalcMColor(clock.InnerBand.StColor, clock.InnerBand.EndColor,
                                   FaceGeometry::Steps, clock.InnerBand.MidColor, middle);
    paintLine(p, image, g.Centre(), g.PolarToDecar(FaceGeometry::Pi - InnerAlfa, g.RIn), hour, 1);

    const TColor minute = CalcMColor(clock.OuterBand.StColor, clock.OuterBand.EndColor,
                                     FaceGeometry::Steps, clock.OuterBand.MidColor, middle);
    const long double seam = FaceGeometry::Pi - OuterAlfa;
    paintLine(p, image, g.PolarToDecar(seam, g.ROut), g.PolarToDecar(seam, (g.cx + g.cy) / 2),
              minute, 1);
}
