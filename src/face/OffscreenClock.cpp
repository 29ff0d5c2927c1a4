#include "OffscreenClock.h"

#include "common/DateTime.h"

#include <algorithm>

OffscreenClock::OffscreenClock(TClock& clock, qreal ratio)
    : fClock(clock)
    , fRatio(ratio)
    , fTick(*this, clock) {
    ShapeForm();
}

QImage OffscreenClock::RenderAt(TClock clock, QTime time, QStringList* told) {
    OffscreenClock offscreen(clock);
    const QDateTime at(DateTime::Current().date(), time);
    offscreen.Tick().Now = [&] {
        return at;
    };
    offscreen.Tick().Timer1Timer();
    offscreen.Tick().Timer1Timer();
    if (told)
        *told << offscreen.Told();
    return offscreen.Picture();
}

void OffscreenClock::ShapeForm() {
    const int size = std::max(0, fClock.Size);
    fSize = (QSizeF(size, size) * fRatio).toSize();
}

void OffscreenClock::Repaint() {
    // Like the window: only what changed is painted again.
    fFrame.Update(fSize, fTick.Scene());
}
