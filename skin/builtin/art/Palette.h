#pragma once
// The colours of the built-in skin (docs/skin-design.md lists them with their roles).
#include <cstdint>

namespace art {

struct Rgb {
    double r, g, b, a = 1.0;
    constexpr Rgb(int rr, int gg, int bb, double aa = 1.0) : r(rr / 255.0), g(gg / 255.0), b(bb / 255.0), a(aa) {}
    constexpr Rgb With(double alpha) const {
        Rgb c = *this;
        c.a = alpha;
        return c;
    }
};

// Mixes a and b: t = 0 gives a, t = 1 gives b (alpha mixed too).
Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Lighter(const Rgb& c, double t);   // towards white
Rgb Darker(const Rgb& c, double t);    // towards black

namespace pal {
// Brand blues: the base colour of the skin and its steps.
inline constexpr Rgb kBrand(27, 111, 180);      // #1B6FB4
inline constexpr Rgb kBrandLight(62, 138, 208); // #3E8AD0
inline constexpr Rgb kBrandDark(21, 85, 143);   // #15558F
inline constexpr Rgb kNavy(59, 88, 136);        // #3B5888, the mark colour
inline constexpr Rgb kHighlight(60, 89, 152);   // #3C5998
inline constexpr Rgb kLink(0, 94, 172);         // #005EAC
inline constexpr Rgb kSky(102, 195, 233);       // #66C3E9
inline constexpr Rgb kTabInk(103, 138, 186);    // #678ABA
inline constexpr Rgb kGroupInk(33, 66, 99);     // #214263
// Surfaces.
inline constexpr Rgb kWhite(255, 255, 255);
inline constexpr Rgb kPanel(234, 237, 242);     // #EAEDF2
inline constexpr Rgb kBody(244, 247, 250);      // #F4F7FA
inline constexpr Rgb kBar(228, 236, 245);       // #E4ECF5
inline constexpr Rgb kHover(220, 235, 248);     // #DCEBF8
inline constexpr Rgb kSelect(196, 222, 245);    // #C4DEF5
// Lines.
inline constexpr Rgb kFrame(30, 90, 150);       // #1E5A96, window outline
inline constexpr Rgb kLine(185, 198, 214);      // #B9C6D6
inline constexpr Rgb kLineSoft(213, 222, 232);  // #D5DEE8
inline constexpr Rgb kLineHot(92, 143, 200);    // #5C8FC8
inline constexpr Rgb kFocus(60, 127, 193);      // #3C7FC1
// Text and glyphs.
inline constexpr Rgb kText(51, 51, 51);         // #333333
inline constexpr Rgb kGrey(133, 133, 133);      // #858585
inline constexpr Rgb kGlyph(74, 109, 148);      // #4A6D94
inline constexpr Rgb kDisabled(176, 184, 194);  // #B0B8C2
// Signals.
inline constexpr Rgb kRed(217, 68, 58);         // #D9443A
inline constexpr Rgb kGreen(59, 165, 92);       // #3BA55C
inline constexpr Rgb kOrange(240, 140, 40);     // #F08C28
inline constexpr Rgb kAmber(245, 176, 35);      // #F5B023
}  // namespace pal

}  // namespace art
