#include "SkinThumbnail.h"

#include "OffscreenClock.h"
#include "app/WindowShape.h"

#include <QPainter>

namespace SkinThumbnail {

QImage Render(TClock clock, QStringList* told) {
    clock.Size = Size;
    QImage picture = OffscreenClock::RenderAt(clock, Pose, told);
    {
        QPainter painter(&picture);
        painter.setClipRegion(QRegion(picture.rect()) -
                              ClockOutline(Size, clock.SqrShape != 0, clock.Rounded != 0));
        painter.fillRect(picture.rect(), Backdrop);
    }
    return picture;
}

} // namespace SkinThumbnail
