#pragma once
#include <cstdint>
#include "kit/core/Geom.h"
#include "kit/core/String.h"
#include "kit/core/WString.h"

namespace kit {

// A font: a face index, a height in pixels, an optional width and style flags. Face names
// become face indices through a process-wide face table; the first four are generic faces.
class Font {
public:
    enum { STDFONT = 0, SERIF = 1, SANSSERIF = 2, MONOSPACE = 3, ROMAN = SERIF, ARIAL = SANSSERIF, COURIER = MONOSPACE };

    Font() = default;
    Font(int face, int height) : face(face), height(height) {}
    Font(Nuller) : face(-1) {}

    Font& Face(int n) { face = n; return *this; }
    Font& FaceName(const String& name);   // registers names not seen before
    Font& Height(int h) { height = h; return *this; }
    Font& Width(int w) { width = w; return *this; }
    Font& Bold(bool b = true) { return Flag(kBold, b); }
    Font& NoBold() { return Bold(false); }
    Font& Italic(bool b = true) { return Flag(kItalic, b); }
    Font& NoItalic() { return Italic(false); }
    Font& Underline(bool b = true) { return Flag(kUnderline, b); }
    Font& NoUnderline() { return Underline(false); }
    Font& Strikeout(bool b = true) { return Flag(kStrikeout, b); }
    Font& NonAntiAliased(bool b = true) { return Flag(kNonAntiAliased, b); }
    Font& TrueTypeOnly(bool b = true) { return Flag(kTrueTypeOnly, b); }

    int GetFace() const { return face; }
    String GetFaceName() const { return GetFaceName(face); }
    int GetHeight() const;      // 0 means the standard font's height
    int GetWidth() const { return width; }
    bool IsBold() const { return flags & kBold; }
    bool IsItalic() const { return flags & kItalic; }
    bool IsUnderline() const { return flags & kUnderline; }
    bool IsStrikeout() const { return flags & kStrikeout; }
    bool IsNonAntiAliased() const { return flags & kNonAntiAliased; }
    bool IsTrueTypeOnly() const { return flags & kTrueTypeOnly; }
    bool IsNullInstance() const { return face < 0; }
    bool operator==(const Font& b) const = default;

    // Metrics in pixels, from the rendering engine.
    int GetAscent() const;
    int GetDescent() const;
    int GetCy() const { return GetAscent() + GetDescent(); }
    int GetLineHeight() const { return GetCy(); }
    int GetWidth(int ch) const;                  // advance of one code point
    int operator[](int ch) const { return GetWidth(ch); }

    // The family the renderer asks for (CJK faces that are not installed map to an
    // installed CJK face).
    String GetFamily() const;

    static int GetFaceCount();
    static String GetFaceName(int index);        // empty when out of range
    static int FindFaceNameIndex(const String& name);   // -1 when not in the table

private:
    enum : std::uint32_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeout = 8, kNonAntiAliased = 16, kTrueTypeOnly = 32 };
    Font& Flag(std::uint32_t f, bool b) { flags = b ? (flags | f) : (flags & ~f); return *this; }
    int face = STDFONT;
    int height = 0;
    int width = 0;
    std::uint32_t flags = 0;
};

Font StdFont();
Font StdFont(int height);
void SetStdFont(const Font& f);
int GetStdFontCy();
Font Serif(int height = 0);
Font SansSerif(int height = 0);
Font Monospace(int height = 0);
inline Font Roman(int height = 0) { return Serif(height); }
inline Font Arial(int height = 0) { return SansSerif(height); }
inline Font Courier(int height = 0) { return Monospace(height); }

// The size text takes in the font: its advance width and the font's line height.
Size GetTextSize(const String& text, Font font, int n = -1);   // n: bytes, -1 all
Size GetTextSize(const WString& text, Font font, int n = -1);  // n: UTF-16 units

String AsString(const Font& f);

}  // namespace kit
