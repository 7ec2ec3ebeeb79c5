#pragma once
// Small readers of value texts shared by the loader's parsers.
#include <string>
#include <string_view>
#include "kit/core/Color.h"
#include "kit/image/Image.h"

namespace qvbase {

// Reads up to max integers from the text: anything but digits and '-' is skipped, an
// optional '-' and the digits after it make one number. Answers how many were read; a
// number outside int ends the reading.
int ReadInts(std::string_view text, int* out, int max);

// "#RRGGBB" (either case) gives the colour, "#" alone the Null colour; anything else fails.
bool ParseColorText(std::string_view text, kit::Color& out);
// "#AARRGGBB" gives the premultiplied pixel; anything else fails.
bool ParseArgbText(std::string_view text, kit::RGBA& out);

// One axis of a control position: an optional alignment word (center/middle 0, left 1,
// right 2, top 1, bottom 2, size 3, minsize 0, maxsize 3, stdsize 2; it matches only when more
// text follows), else a text starting with "[" (alignment 1); then two integers a and b.
bool ParseLogcText(std::string_view text, int& align, int& a, int& b);

// A solid picture of one pixel colour: 2 x 2 without spots; with a hot spot (x, y) and an
// optional second spot (x2, y2), (2 + x + x2) x (2 + y + y2) with the hot spot at (x, y) and
// the second spot at (x + 1, y + 1). Sizes outside 1..kMaxSolidSide fail.
inline constexpr int kMaxSolidSide = 4096;
bool MakeSolidImage(kit::RGBA pixel, const int* spots, int nspots, kit::Image& out);

// A picture decoded from file bytes of any supported format; empty when it does not decode.
kit::Image DecodePicture(const std::string& bytes);

}  // namespace qvbase
