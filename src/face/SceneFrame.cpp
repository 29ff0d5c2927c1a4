/*
 * Repaints the kept picture only where the painter reports a change, clipped there, and returns
 * that region.
 */
#include "SceneFrame.h"

#include <QPainter>

QRegion SceneFrame::Update(QSize pixels, const ClockScene& scene) {
    QRegion changed = fPainter.Changed(pixels, scene);
    if (fPicture.size() != pixels) {
        fPicture = QImage(pixels, QImage::Format_RGB32);
        // A new image holds nothing painted yet, so all of it is repainted.
        changed = QRegion(fPicture.rect());
    }
    if (!changed.isEmpty()) {
        QPainter painter(&fPicture);
        painter.setClipRegion(changed);
        fPainter.Paint(painter, pixels, scene);
    }
    return changed;
}
