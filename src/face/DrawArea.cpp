#include "DrawArea.h"

#include <QPaintEvent>
#include <QPainter>

DrawArea::DrawArea(const ClockScene& scene, QWidget* parent)
    : QWidget(parent)
    , fScene(scene) {
    setObjectName(QStringLiteral("DrawArea"));
    // Every pixel is painted each time: nothing behind it needs to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize DrawArea::PixelSize() const {
    return pixelSize(devicePixelRatioF());
}

QSize DrawArea::pixelSize(qreal ratio) const {
    // Rounded as the toolkit sizes the window's own buffer.
    return (QSizeF(size()) * ratio).toSize();
}

QRegion DrawArea::logical(const QRegion& pixels, qreal ratio) {
    // Widened to whole logical pixels: every screen pixel that changed is covered.
    QRegion area;
    for (const QRect& r : pixels)
        area += QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio).toAlignedRect();
    return area;
}

void DrawArea::Refresh() {
    // The scale is asked once: finding it goes through the window to its screen.
    const qreal ratio = devicePixelRatioF();
    const QRegion changed = fFrame.Update(pixelSize(ratio), fScene);
    if (!changed.isEmpty())
        repaint(logical(changed, ratio));
}

void DrawArea::paintEvent(QPaintEvent* event) {
    // An expose before a tick, or after the scale changed, still shows a whole picture; what it
    // brought up to date beyond the exposed part is shown too, not left for a tick that will
    // find nothing changed.
    const qreal ratio = devicePixelRatioF();
    const QRegion changed = fFrame.Update(pixelSize(ratio), fScene);
    const QImage& picture = fFrame.Picture();
    QPainter painter(this);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture.size()) / ratio), picture);
    if (const QRegion rest = logical(changed, ratio) - event->region(); !rest.isEmpty())
        update(rest);
}
