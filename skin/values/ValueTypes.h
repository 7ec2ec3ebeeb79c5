#pragma once
// The kit value types the skin reads besides the loader's own scalars: fonts and control
// positions.
#include <string>
#include "base/loader/DataLoader.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/draw/Font.h"

namespace qvbase {

// Font keys below path: .Face .Height .Width (int), .Bold .Italic .Underline .Strikeout
// .NonAntiAliased .TrueTypeOnly (bool), .FaceName (text), applied in that order.
bool ParseFont(DataLoader& l, const std::string& path, kit::Font& out);
// One axis: "right[0,40]", "[5,6]" and the other alignment words.
bool ParseLogc(DataLoader& l, const std::string& key, kit::Ctrl::Logc& out);
// A position: .x and .y as axes; else the node's own text as left, top, width, height; else
// as a point (left/top at the numbers, extent 0).
bool ParseLogPos(DataLoader& l, const std::string& path, kit::Ctrl::LogPos& out);

template <>
struct DataTraits<kit::Font> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Font& out) { return ParseFont(l, p, out); }
    // The standard font as it was at the first use, kept for the life of the process.
    static const kit::Font& Default();
};
template <>
struct DataTraits<kit::Ctrl::Logc> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Ctrl::Logc& out) { return ParseLogc(l, p, out); }
    static const kit::Ctrl::Logc& Default();
};
template <>
struct DataTraits<kit::Ctrl::LogPos> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Ctrl::LogPos& out) { return ParseLogPos(l, p, out); }
    static const kit::Ctrl::LogPos& Default();
};

}  // namespace qvbase
