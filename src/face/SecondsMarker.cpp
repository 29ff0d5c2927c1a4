/*
 * Geometry of the seconds marker: where its centre sits on a round or square face, the outline of
 * each style, and whether that outline is filled or only stroked. These are free functions with no
 * shared state, so each call depends only on its arguments.
 */
#include "SecondsMarker.h"

#include <cmath>

namespace {
double sign(double v) {
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}
} // namespace

QPointF MarkerCentre(long double secAlfa, double br, bool square) {
    const double x = double(std::cos(secAlfa) * br);
    const double y = double(std::sin(secAlfa) * br);
    if (!square)
        return {x, y};
    // The ray leaves the square through the side the larger coordinate points to, where x is ±br
    // and y follows from the tangent. Example: at 30° with br 100, x≈86.6 beats y=50, giving (100,
    // 57.7).
    if (std::abs(x) > std::abs(y))
        return {sign(x) * br, double(sign(x) * br * std::tan(secAlfa))};
    // Otherwise y is ±br and x follows from the tangent; straight up, at 90°, the tangent is huge
    // and x comes out near 0.
    return {double(sign(y) * br / std::tan(secAlfa)), sign(y) * br};
}

QPainterPath MarkerShape(int style, QPointF p, double r) {
    QPainterPath path;
    const auto stroke = [&](QPointF from, QPointF to) {
        path.moveTo(from);
        path.lineTo(to);
    };
    // Styles 0 and 1, and 4 and 5, share one outline; only MarkerFilled tells them apart.
    switch (style) {
    case 0: // empty circle
    case 1: // full circle
        path.addEllipse(p, r, r);
        break;
    case 2: // star: a plus and a diagonal cross
        stroke(p - QPointF(r, 0), p + QPointF(r, 0));
        stroke(p - QPointF(0, r), p + QPointF(0, r));
        stroke(p - QPointF(r, r), p + QPointF(r, r));
        stroke(p + QPointF(-r, r), p + QPointF(r, -r));
        break;
    case 4: // empty square
    case 5: // full square
        path.addRect(QRectF(p - QPointF(r, r), p + QPointF(r, r)));
        break;
    case 6: // cross
        stroke(p - QPointF(r, 0), p + QPointF(r, 0));
        stroke(p - QPointF(0, r), p + QPointF(0, r));
        break;
    case 7: // diamond
        path.moveTo(p + QPointF(0, -r));
        path.lineTo(p + QPointF(r, 0));
        path.lineTo(p + QPointF(0, r));
        path.lineTo(p + QPointF(-r, 0));
        path.closeSubpath();
        break;
    case 8: // triangle: apex r above, base r below and 2r wide
        path.moveTo(p + QPointF(0, -r));
        path.lineTo(p + QPointF(r, r));
        path.lineTo(p + QPointF(-r, r));
        path.closeSubpath();
        break;
    default: // 3, none
        break;
    }
    return path;
}

// Only the full circle, full square, diamond and triangle are filled; every other style is drawn
// as outline or strokes alone.
bool MarkerFilled(int style) {
    return style == 1 || style == 5 || style == 7 || style == 8;
}
