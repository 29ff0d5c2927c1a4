#pragma once

#include "face/ClockRecord.h"

#include <QImage>

// The face rendered the plain way, straight from the formulas: per pixel an arc tangent and a
// two-segment gradient, compared in long double. The renderer must match it pixel for pixel.
QImage ReferenceRedraw(double InnerAlfa, double OuterAlfa, int width, int height,
                       const TClock& clock);

// The same without the tick and hand lines: the band fill and the two sweeps alone, so that the
// lines can be checked against a computation of their own.
QImage ReferenceSweeps(double InnerAlfa, double OuterAlfa, int width, int height,
                       const TClock& clock);
