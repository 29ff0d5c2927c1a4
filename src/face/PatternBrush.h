#pragma once

#include <QImage>
#include <QString>

// The twelve built-in 16 x 16 two-colour patterns of the texture overlay.
namespace PatternBrush {
constexpr int Count = 12;
constexpr int Side = 16;

// Whether pixel (r, c) of pattern n (1..12) is black.
bool IsBlack(int n, int r, int c);

// The picture named "PatternBrush1" .. "PatternBrush12"; a null image for any other name.
QImage Resource(const QString& name);
} // namespace PatternBrush

// Loads pattern index + 1 into `bitmap`: black pixels opaque, white ones transparent (white is
// the pattern's transparent colour). An index outside 0..11 names no pattern: `bitmap` becomes
// a null image.
void GetPatternBrush(qint32 index, QImage& bitmap);
