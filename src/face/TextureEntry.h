#pragma once

#include <QString>
#include <Qt>

#include <optional>

// A skin's texture entry names either a numbered fill or a picture file.
namespace TextureEntry {
// The numbered fills: 0..7 fill styles, 8..19 the built-in patterns 1..12.
constexpr int Count = 20;
constexpr int FirstPattern = 8;
constexpr int HatchCount = FirstPattern;

// The list caption of fill `n` (0..19).
QString Caption(int n);
// The fill style of fill `n` (0..7), and the fill that stands for `style`.
Qt::BrushStyle Hatch(int n);
int HatchEntry(Qt::BrushStyle style);

// The fill number when the whole entry reads as a whole number.
std::optional<int> Number(const QString& entry);
// The folder part, up to and including the last separator; empty for a bare name.
QString FolderPart(const QString& entry);
// What follows the folder part.
QString FileNamePart(const QString& entry);
} // namespace TextureEntry
