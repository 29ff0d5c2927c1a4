#pragma once

#include <QString>

#include <optional>

// A skin's texture entry names either a numbered fill or a picture file.
namespace TextureEntry {
// The fill number when the whole entry reads as a whole number.
std::optional<int> Number(const QString& entry);
// The folder part, up to and including the last separator; empty for a bare name.
QString FolderPart(const QString& entry);
// What follows the folder part.
QString FileNamePart(const QString& entry);
} // namespace TextureEntry
