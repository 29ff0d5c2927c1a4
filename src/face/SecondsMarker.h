#pragma once

#include <QPainterPath>
#include <QPointF>

// Where the seconds marker stands: on the circle of radius `br` (round face) or where the ray
// at `secAlfa` meets the square of half-side `br` (square face). Units and angle as the drawing
// area has them: counter-clockwise from +x, y up.
QPointF MarkerCentre(long double secAlfa, double br, bool square);

// The outline of marker shape `style` (0..8; 3 draws nothing) around `centre` with radius `r`,
// in pixels. Lines-only shapes come back as open strokes.
QPainterPath MarkerShape(int style, QPointF centre, double r);

// Whether shape `style` is filled or only outlined.
bool MarkerFilled(int style);
