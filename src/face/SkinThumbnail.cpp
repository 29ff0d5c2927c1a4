/*
 * Renders a copy of the clock offscreen at the fixed pose and the given size, then paints the
 * backdrop over every pixel outside the window's outline.
 */
#include "SkinThumbnail.h"

#include "OffscreenClock.h"
#include "face/WindowShape.h"

#include <QPainter>

namespace SkinThumbnail {

QImage Render(TClock clock, QStringList* told, int size, const QColor& backdrop) {
    clock.Size = size;
    QImage picture = OffscreenClock::RenderAt(clock, Pose, told);
    if (backdrop.alpha() < 255)
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Source composition writes the backdrop, alpha included, instead of blending it, so a
        // transparent backdrop clears those pixels.
        painter.setClipRegion(QRegion(picture.rect()) -
                              ClockOutline(size, clock.SqrShape != 0, clock.Rounded != 0));
        painter.fillRect(picture.rect(), backdrop);
    }
    return picture;
}

} // namespace SkinThumbnail
