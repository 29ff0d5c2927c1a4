#pragma once

#include "common/Color.h"

#include <QRgb>

// The colour arithmetic of the face's sweeps.

// The colour index / Range of the way from FirstColor to LastColor, per channel.
TColor CalcColor(TColor FirstColor, TColor LastColor, qint32 Range, qint32 index);

// Two straight gradients meeting at MPoint per cent (0 meaning 50, clamped to 1..99), where the
// sweep passes the colour halfway between the two.
TColor CalcMColor(TColor FirstColor, TColor LastColor, qint32 Range, qint32 MPoint, qint32 index);

// CalcMColor(band.StColor, band.EndColor, 6283, band.MidColor, k) for every k of 0..6282, as
// 0xffRRGGBB values: the same colours, built without a division per step.
void SweepColors(const struct tBandColor& band, QRgb* colors);
