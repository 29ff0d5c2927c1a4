#pragma once

#include <QColor>
#include <QtGlobal>

class QPalette;

// A stored colour: 0x00BBGGRR (red in the low byte) for an explicit colour; a negative value
// names a system colour (0x80000000 | index), resolved to its current value when it is used.
using TColor = qint32;

namespace Color {
// Resolves a system colour through `palette` (the application's when none is given); an
// explicit colour comes back unchanged.
TColor ColorToRGB(TColor color, const QPalette& palette);
TColor ColorToRGB(TColor color);

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

constexpr int Red(TColor c) {
    return c & 0xFF;
}
constexpr int Green(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int Blue(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr TColor RGB(int r, int g, int b) {
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}
} // namespace Color
