#pragma once

#include "face/ClockRecord.h"

#include <QString>

// A skin written as text, one "Key = value" line per part, for skins kept in a repository and
// built by a script. Keys not given keep the built-in skin's value; "#" starts a comment line.
//
//   Shape = round | square | rounded
//   Size = 320
//   OuterBand = #d9b48f 50 #6b3e1f 96      start colour, middle in per cent, end colour, edge
//   InnerBand = #f6e7cf 50 #a0643a 60
//   MidBandColor = #3b2414
//   Tics = #fff4e0 3                       colour and width
//   Seconds = #c0392b 1                    marker colour and shape 0..8
//   Texture = 55 #000000 Oak.bmp           transparency, colour, fill number or picture
//   Readout = bottom 22 #3b2414 DejaVu Serif   off | top | middle | bottom, size, colour, font
//   ReadoutSeconds = yes | no
//   Trans = 0                              window transparency in per cent
namespace SkinDescription {
// Throws BrevalonError naming the line of the first fault.
TClock Read(const QString& path);
TClock Parse(const QString& text);
} // namespace SkinDescription
