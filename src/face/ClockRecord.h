#pragma once

#include "common/Color.h"
#include "common/ShortString.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

// The colour sweep of one band of the face.
struct tBandColor {
    TColor StColor;
    std::int32_t MidColor; // where the sweep passes its middle colour, in per cent; 0 means 50
    TColor EndColor;
    std::int32_t Edge; // radius in per cent of half the drawing area's side
};
static_assert(sizeof(tBandColor) == 16);

// The digital read-out.
struct TDigit {
    std::int32_t Position; // 0 off, 1 top, 2 middle, 3 bottom
    std::int32_t Size;     // per cent of the drawing area's width
    TColor Color;
    ShortString<30> FontName;
    std::uint8_t Pad;
};
static_assert(sizeof(TDigit) == 44);

// A skin: everything that makes one face look different from another. Also the skin file
// format, so every byte, padding included, is part of it.
struct TClock {
    tBandColor OuterBand;
    tBandColor InnerBand;
    TColor MidBandColor;
    TColor TicsColor;
    TColor SecColor;
    std::int32_t TicsWidth;
    std::uint8_t SqrShape;
    std::uint8_t Rounded;
    std::uint8_t StayOnTop; // kept in the file only; staying on top is a program setting
    std::uint8_t Pad1;
    std::int32_t SecStyle;
    std::int32_t Size;
    ShortString<120> TexStyle; // a fill number or a texture picture's file name
    std::uint8_t Pad2[3];
    std::int32_t TexTransparency;
    TColor TexColor;
    TDigit Digit;
    std::uint8_t Trans;
    std::uint8_t DigitSec; // 0: the read-out shows seconds
    ShortString<204> Dummy;
    std::uint8_t Pad3;
};

// The largest clock, in pixels, that a skin file or the settings may ask for: a hand-edited size
// beyond it would only make the renderer ask for memory that no screen can show.
inline constexpr std::int32_t MaxClockSize = 4000;

static_assert(sizeof(TClock) == 444);
static_assert(std::is_trivially_copyable_v<TClock> && std::is_standard_layout_v<TClock>);
static_assert(offsetof(TClock, OuterBand) == 0);
static_assert(offsetof(TClock, InnerBand) == 16);
static_assert(offsetof(TClock, MidBandColor) == 32);
static_assert(offsetof(TClock, TicsColor) == 36);
static_assert(offsetof(TClock, SecColor) == 40);
static_assert(offsetof(TClock, TicsWidth) == 44);
static_assert(offsetof(TClock, SqrShape) == 48);
static_assert(offsetof(TClock, Rounded) == 49);
static_assert(offsetof(TClock, StayOnTop) == 50);
static_assert(offsetof(TClock, SecStyle) == 52);
static_assert(offsetof(TClock, Size) == 56);
static_assert(offsetof(TClock, TexStyle) == 60);
static_assert(offsetof(TClock, TexTransparency) == 184);
static_assert(offsetof(TClock, TexColor) == 188);
static_assert(offsetof(TClock, Digit) + offsetof(TDigit, Position) == 192);
static_assert(offsetof(TClock, Digit) + offsetof(TDigit, Size) == 196);
static_assert(offsetof(TClock, Digit) + offsetof(TDigit, Color) == 200);
static_assert(offsetof(TClock, Digit) + offsetof(TDigit, FontName) == 204);
static_assert(offsetof(TClock, Trans) == 236);
static_assert(offsetof(TClock, DigitSec) == 237);
static_assert(offsetof(TClock, Dummy) == 238);

// The skin built into the program, in force until a skin file is loaded.
TClock DefaultClock();

// The live skin.
extern TClock Clock;
