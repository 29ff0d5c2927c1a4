#include "WindowShape.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

QRegion ClockOutline(int size, bool square, bool rounded) {
    if (!square)
        return QRegion(0, 0, size, size, QRegion::Ellipse);
    const QRect inside(1, 1, size - 2, size - 2);
    if (!rounded)
        return QRegion(inside);
    // Corner ellipses 50 pixels wide and high.
    QPainterPath path;
    path.addRoundedRect(inside, 25, 25);
    return QRegion(path.toFillPolygon().toPolygon());
}

int ClockAlpha(int trans) {
    // 255 - 2.55 t in hundredths, so that halves are exact and go to the even neighbour.
    const int t = std::clamp(trans, 0, 50);
    const int hundredths = 25500 - 255 * t;
    int alpha = hundredths / 100;
    const int rest = hundredths % 100;
    if (rest > 50 || (rest == 50 && alpha % 2 == 1))
        ++alpha;
    return alpha;
}
