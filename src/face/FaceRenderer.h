#pragma once

#include "BandSpans.h"
#include "ClockRecord.h"

#include <QImage>

#include <optional>

// Renders the face picture: the hours disc, the ticks ring and the minutes ring with their
// colour sweeps and hand lines.
class FaceRenderer {
public:
    // Renders `wClock` into `Drawing` (made 32-bit RGB if it is not) for the hour sweep turned by
    // InnerAlfa and the minute sweep by OuterAlfa, in radians.
    void Redraw(double InnerAlfa, double OuterAlfa, QImage& Drawing, const TClock& wClock);

private:
    // Kept while the size and the edges stay: every minute renders the same shapes.
    std::optional<BandSpans> fBands;
};
