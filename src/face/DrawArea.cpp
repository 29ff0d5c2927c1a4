#include "DrawArea.h"

#include <QPainter>

DrawArea::DrawArea(const ClockScene& scene, QWidget* parent)
    : QWidget(parent)
    , fScene(scene) {
    setObjectName(QStringLiteral("DrawArea"));
    // Every pixel is painted each time: nothing behind it needs to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawArea::Refresh() {
    const QRegion changed = fPainter.Changed(size(), fScene);
    if (!changed.isEmpty())
        repaint(changed);
}

void DrawArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fPainter.Paint(painter, size(), fScene);
}
