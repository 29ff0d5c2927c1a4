#pragma once

#include "face/ClockRecord.h"

#include <QImage>

// The face rendered the plain way, straight from the formulas: per pixel an arc tangent and a
// two-segment gradient, compared in long double. The renderer must match it pixel for pixel.
QImage ReferenceRedraw(double InnerAlfa, double OuterAlfa, int width, int height,
                       const TClock& clock);
