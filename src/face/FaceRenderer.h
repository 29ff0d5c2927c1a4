#pragma once

#include "ClockRecord.h"

#include <QImage>

#include <vector>

// Renders the face picture: the hours disc, the ticks ring and the minutes ring with their
// colour sweeps and hand lines. Everything that depends only on the picture's size is kept
// between renders, so a new minute costs a few additions and table look-ups per pixel.
class FaceRenderer {
public:
    // Renders `wClock` into `Drawing` (made 32-bit RGB if it is not) for the hour sweep turned by
    // InnerAlfa and the minute sweep by OuterAlfa, in radians.
    void Redraw(double InnerAlfa, double OuterAlfa, QImage& Drawing, const TClock& wClock);

private:
    void prepare(int width, int height);
    void paintSweeps(QImage& image, double InnerAlfa, double OuterAlfa, const TClock& clock) const;

    int fWidth = -1;
    int fHeight = -1;
    // Per pixel, row by row: its angle from the centre × 1000.
    std::vector<double> fAngle;
    // Per column and per row: (2·dx)² and (2·dy)², so 4·r² is a sum of two integers.
    std::vector<qint64> fDx2, fDy2;
};
