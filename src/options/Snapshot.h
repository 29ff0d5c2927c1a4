#pragma once

#include <QImage>
#include <QRect>

// A plain copy of the screen's pixels inside `R` (screen coordinates).
QImage CaptureScreenRect(const QRect& R);
