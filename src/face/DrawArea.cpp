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
    // Rounded as the toolkit sizes the window's own buffer.
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void DrawArea::Refresh() {
    const QRegion changed = fFrame.Update(PixelSize(), fScene);
    if (changed.isEmpty())
        return;
    // Back to logical units, widened to whole ones.
    const qreal ratio = devicePixelRatioF();
    QRegion area;
    for (const QRect& r : changed)
        area += QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio).toAlignedRect();
    repaint(area);
}

void DrawArea::paintEvent(QPaintEvent*) {
    // An expose before the first tick, or after the scale changed, still shows a whole picture.
    fFrame.Update(PixelSize(), fScene);
    const QImage& picture = fFrame.Picture();
    QPainter painter(this);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture.size()) / devicePixelRatioF()), picture);
}
