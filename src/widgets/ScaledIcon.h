#pragma once

#include <QIcon>
#include <QPixmap>

#include <functional>

// An icon drawn afresh for each scale desktops commonly run at and for `ownRatio`, the scale of
// the screen it first shows on: the toolkit picks the copy for the screen it paints on, so a small
// picture is never blown up. `draw` makes the picture for a device pixel ratio.
QIcon ScaledIcon(const std::function<QPixmap(qreal ratio)>& draw, qreal ownRatio);
