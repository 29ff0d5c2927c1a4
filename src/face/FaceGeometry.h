#pragma once

#include "ClockRecord.h"

#include <QPoint>

#include <numbers>

class QImage;

// The measures of one face rendering and the parts of it drawn with lines.
struct FaceGeometry {
    static constexpr qint32 Steps = 6283; // colour steps in one sweep: 2π × 1000, cut
    static constexpr long double Pi = std::numbers::pi_v<long double>;

    FaceGeometry(int width, int height, const TClock& clock);

    int W, H;
    long double cx, cy; // the centre: half the width and height
    long double ROut;   // outer radius of the ticks ring
    long double RIn;    // radius of the hours disc
    long double cm;     // radius of the largest circle inside the picture
    bool square;

    // The pixel where the ray from the centre at angle `Alfa` meets the circle (round face) or
    // the square (square face) of the given radius.
    QPoint PolarToDecar(long double Alfa, long double Radius) const;
    QPoint Centre() const;
};

// The sweep step of a pixel at angle `a` for a sweep turned by `alfa`: 0..Steps-1; the raw one
// before it is taken round to a single turn.
qint32 SweepStep(long double a, double alfa);
qint64 RawSweepStep(long double a, double alfa);

// The angle of the pixel at (dx, dy) from the centre, -π..π; straight up or down when dx is 0.
long double PixelAngle(long double dx, long double dy);

// The twelve tick lines, drawn from the centre outwards.
void PaintTicks(QImage& image, const FaceGeometry& g, const TClock& clock);
// The one-pixel hour and minute lines along the seams of the sweeps.
void PaintHandLines(QImage& image, const FaceGeometry& g, const TClock& clock, double InnerAlfa,
                    double OuterAlfa);
