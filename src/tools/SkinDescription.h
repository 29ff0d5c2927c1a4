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
// The description of `clock`: every key once, in a fixed order, colours as "#rrggbb", so that
// Write(Parse(Write(c))) == Write(c). Throws BrevalonError naming the first field that no line
// can hold (a system colour, a value out of the keys' range, a name with an edge blank).
// Bytes the skin keeps without drawing them (stay-on-top, reserved bytes) have no key.
QString Write(const TClock& clock);
} // namespace SkinDescription
