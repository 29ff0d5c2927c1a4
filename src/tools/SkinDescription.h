#pragma once

#include "face/ClockRecord.h"

#include <QString>

// A skin written as text, one "Key = value" line per part, for skins kept in a repository and
// built by a script. Keys not given keep the built-in skin's value; "#" starts a comment line.
// `brevalon-tool skin --help` lists the keys and their values.
namespace SkinDescription {
// Throws BrevalonError naming the line of the first fault.
TClock Read(const QString& path);
TClock Parse(const QString& text);
} // namespace SkinDescription
