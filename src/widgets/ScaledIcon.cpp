/*
 * Adds one drawn pixmap per listed device pixel ratio, then one for ownRatio.
 */
#include "ScaledIcon.h"

QIcon ScaledIcon(const std::function<QPixmap(qreal ratio)>& draw, qreal ownRatio) {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        icon.addPixmap(draw(ratio));
    icon.addPixmap(draw(ownRatio));
    return icon;
}
