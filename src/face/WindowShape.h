#pragma once

#include <QRegion>

// The clock window's outline for a window of `size` pixels: the inscribed circle, or a square
// (rounded or not) one pixel inside the edges.
QRegion ClockOutline(int size, bool square, bool rounded);

// The window's opacity, 0..255, for the skin's transparency in per cent (only 0..50 counts).
int ClockAlpha(int trans);
