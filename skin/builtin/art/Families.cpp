/*
 * Paints the recurring parts of the skin, such as buttons, window backgrounds, scroll bars and
 * check marks, onto a canvas of whatever size the caller made. The painters that take a State turn
 * it into colours, by indexing a four-row table or by comparing states, and lay their shapes from
 * back to front. A one-pixel border is stroked along a path inset by 0.5, so it fills the
 * outermost pixels instead of straddling two. Fill and stroke each get a freshly laid path, which
 * is why the same RoundRect call often stands twice. Several painters finish by handing edge
 * margins to Slice.
 */
#include "Families.h"
#include <cairo.h>
#include <algorithm>
#include <cstring>

namespace art {

namespace {

struct FaceColors {
    Rgb top, bottom, border;
    double shine;   // alpha of the highlight line under the top edge
};

// Rows are picked by the numeric value of State, so its values have to run from 0 to 3, and
// reordering them means reordering the tables too. Flat has one look and ignores the state, which
// is why its case leaves the switch for the return below.
FaceColors FaceOf(Face face, State st) {
    switch (face) {
    case Face::Light: {
        static const FaceColors c[4] = {
            {Rgb(255, 255, 255), Rgb(231, 238, 246), Rgb(163, 182, 204), 0.0},
            {Rgb(247, 251, 255), Rgb(214, 231, 248), Rgb(92, 143, 200), 0.0},
            {Rgb(201, 220, 240), Rgb(226, 236, 246), Rgb(74, 122, 176), 0.0},
            {Rgb(245, 246, 248), Rgb(238, 240, 243), Rgb(207, 213, 220), 0.0}};
        return c[st];
    }
    case Face::Blue: {
        static const FaceColors c[4] = {
            {Rgb(76, 155, 224), Rgb(30, 111, 181), Rgb(23, 92, 153), 0.35},
            {Rgb(102, 175, 236), Rgb(44, 130, 202), Rgb(26, 102, 168), 0.4},
            {Rgb(27, 94, 156), Rgb(44, 123, 193), Rgb(19, 76, 128), 0.0},
            {Rgb(179, 201, 221), Rgb(162, 187, 210), Rgb(151, 174, 196), 0.2}};
        return c[st];
    }
    case Face::Green: {
        static const FaceColors c[4] = {
            {Rgb(98, 199, 132), Rgb(47, 155, 82), Rgb(38, 127, 67), 0.35},
            {Rgb(120, 213, 150), Rgb(56, 172, 94), Rgb(40, 140, 73), 0.4},
            {Rgb(42, 138, 73), Rgb(58, 163, 93), Rgb(31, 107, 56), 0.0},
            {Rgb(185, 217, 195), Rgb(168, 205, 180), Rgb(156, 191, 168), 0.2}};
        return c[st];
    }
    case Face::Orange: {
        static const FaceColors c[4] = {
            {Rgb(248, 178, 87), Rgb(226, 128, 26), Rgb(196, 108, 18), 0.35},
            {Rgb(251, 194, 114), Rgb(236, 144, 38), Rgb(205, 118, 24), 0.4},
            {Rgb(201, 110, 20), Rgb(224, 138, 44), Rgb(169, 91, 14), 0.0},
            {Rgb(239, 211, 176), Rgb(232, 197, 156), Rgb(217, 184, 144), 0.2}};
        return c[st];
    }
    case Face::Ghost: {
        static const FaceColors c[4] = {
            {Rgb(255, 255, 255, 0.06), Rgb(255, 255, 255, 0.02), Rgb(255, 255, 255, 0.35), 0.0},
            {Rgb(255, 255, 255, 0.26), Rgb(255, 255, 255, 0.16), Rgb(255, 255, 255, 0.6), 0.0},
            {Rgb(0, 0, 0, 0.18), Rgb(0, 0, 0, 0.1), Rgb(255, 255, 255, 0.45), 0.0},
            {Rgb(255, 255, 255, 0.0), Rgb(255, 255, 255, 0.0), Rgb(255, 255, 255, 0.18), 0.0}};
        return c[st];
    }
    case Face::Flat: break;
    }
    static const FaceColors flat = {Rgb(243, 244, 246), Rgb(237, 239, 242), Rgb(201, 207, 214), 0.0};
    return flat;
}

}  // namespace

void TextButton(Canvas& cv, Face face, State st, double radius) {
    FaceColors c = FaceOf(face, st);
    int w = cv.W(), h = cv.H();
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, radius);
    cv.FillVGradient(c.top, c.bottom, 0, h);
    // The highlight lies in row 1, just under the border, and stops short of the curved corners:
    // width 80 and radius 3 give a line from 4 to 76.
    if (c.shine > 0) cv.HLine(radius + 1, w - radius - 1, 1, Rgb(255, 255, 255, c.shine));
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, radius);
    cv.Stroke(c.border, 1);
    // The margin takes in the corner curve and the border: radius 3.5 gives 3 + 2 = 5.
    int m = int(radius) + 2;
    cv.Slice(m, m, m, m);
}

void IconButton(Canvas& cv, IconFace face, G glyph, State st, double glyph_size, double stroke) {
    int w = cv.W(), h = cv.H();
    Rgb ink = pal::kGlyph;
    double shift = 0;
    switch (face) {
    case IconFace::Tool:
        ToolTile(cv, st);
        ink = st == kHot ? pal::kBrand : st == kPressed ? pal::kBrandDark : st == kDisabled ? pal::kDisabled : pal::kGlyph;
        // A pressed glyph moves one pixel right and down, so in a 24x24 tile its centre goes from
        // 12 to 13.
        shift = st == kPressed ? 1 : 0;
        break;
    case IconFace::Caption:
    case IconFace::CaptionClose:
        // In the other states nothing is painted behind the glyph. This backing has no border, so
        // its path needs no half-pixel inset.
        if (st == kHot || st == kPressed) {
            bool red = face == IconFace::CaptionClose;
            Rgb fill = red ? (st == kHot ? pal::kRed : Darker(pal::kRed, 0.25))
                           : (st == kHot ? Rgb(255, 255, 255, 0.22) : Rgb(0, 0, 0, 0.2));
            cv.RoundRect(0, 0, w, h, 2);
            cv.Fill(fill);
        }
        ink = st == kDisabled ? Rgb(255, 255, 255, 0.4) : Rgb(255, 255, 255, 0.95);
        break;
    case IconFace::Plain:
        ink = st == kHot ? pal::kBrand : st == kPressed ? pal::kBrandDark : st == kDisabled ? pal::kDisabled : Rgb(138, 154, 174);
        shift = st == kPressed ? 0.5 : 0;
        break;
    case IconFace::PlainClose:
        ink = st == kHot ? pal::kRed : st == kPressed ? Darker(pal::kRed, 0.3) : st == kDisabled ? pal::kDisabled : Rgb(138, 154, 174);
        break;
    }
    DrawGlyph(cv, glyph, w / 2.0 + shift, h / 2.0 + shift, glyph_size, ink, stroke);
}

// Writes the pixels directly, because painting a transparent colour with cairo's default operator
// would leave the old outline in place. Each corner loses three pixels and gets one of colour c
// diagonally inside them, which makes a one-step bevel. The canvas must be at least 2x2 for the
// mirrored positions to stay inside the image.
void StepCorners(Canvas& cv, const Rgb& c) {
    cairo_surface_t* s = cv.Surface();
    // Flushing finishes pending cairo drawing before the bytes are touched, and marking the
    // surface dirty at the end tells cairo that they changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cv.W(), h = cv.H();
    // The bytes run blue, green, red, alpha, as ARGB32 lies in memory on little-endian machines,
    // with colours premultiplied: white at alpha 0.35 gives 89.25 + 0.5, cut to 89, in all four.
    std::uint8_t px[4] = {std::uint8_t(c.b * c.a * 255 + 0.5), std::uint8_t(c.g * c.a * 255 + 0.5),
                          std::uint8_t(c.r * c.a * 255 + 0.5), std::uint8_t(c.a * 255 + 0.5)};
    auto at = [&](int x, int y) { return data + y * stride + x * 4; };
    for (int cx : {0, 1})
        for (int cy : {0, 1}) {
            auto X = [&](int x) { return cx ? w - 1 - x : x; };
            auto Y = [&](int y) { return cy ? h - 1 - y : y; };
            std::memset(at(X(0), Y(0)), 0, 4);
            std::memset(at(X(1), Y(0)), 0, 4);
            std::memset(at(X(0), Y(1)), 0, 4);
            std::memcpy(at(X(1), Y(1)), px, 4);
        }
    cairo_surface_mark_dirty(s);
}

void FrameOutline(Canvas& cv, const Rgb& c) {
    int w = cv.W(), h = cv.H();
    cv.HLine(0, w, 0, c);
    cv.HLine(0, w, h - 1, c);
    cv.VLine(0, 0, h, c);
    cv.VLine(w - 1, 0, h, c);
    // This has to come last, since it erases the ends of the four lines where they meet in the
    // corners.
    StepCorners(cv, c);
}

void ToolTile(Canvas& cv, State st) {
    if (st != kHot && st != kPressed) return;
    int w = cv.W(), h = cv.H();
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
    if (st == kHot) cv.FillVGradient(Rgb(255, 255, 255), Rgb(234, 243, 252), 0, h);
    else cv.FillVGradient(pal::kSelect, pal::kHover, 0, h);
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
    cv.Stroke(st == kHot ? pal::kLineHot : pal::kFocus, 1);
}

void WindowBackground(Canvas& cv, const WindowLook& look) {
    int w = cv.W(), h = cv.H();
    cv.Rect(0, 0, w, h, look.body);
    if (look.caption > 0) {
        cairo_rectangle(cv.Cr(), 0, 0, w, look.caption);
        if (look.thin_caption) {
            cv.FillVGradient(Rgb(246, 249, 252), Rgb(226, 234, 243), 0, look.caption);
            cv.HLine(0, w, look.caption - 1, pal::kLineSoft);
        } else {
            cv.FillVGradient(pal::kBrandLight, pal::kBrand, 0, look.caption);
            cv.HLine(0, w, 1, Rgb(255, 255, 255, 0.22));
            cv.HLine(0, w, look.caption - 1, pal::kBrandDark);
        }
    }
    if (look.footer > 0) {
        cv.Rect(0, h - look.footer, w, look.footer, pal::kPanel);
        cv.HLine(0, w, h - look.footer, pal::kLineSoft);
    }
    FrameOutline(cv, look.caption > 0 && !look.thin_caption ? pal::kFrame : Rgb(143, 169, 201));
    // With a caption of 30 and a footer of 40 the margins are 4, 31, 4 and 43, so the caption and
    // footer lie wholly inside them. With neither, the floor of 4 still covers the stepped
    // corners.
    cv.Slice(4, std::max(look.caption + 1, 4), 4, std::max(look.footer + 3, 4));
}

void Solid(Canvas& cv, const Rgb& c) { cv.Rect(0, 0, cv.W(), cv.H(), c); }

void ScrollTrack(Canvas& cv, bool horz) {
    int w = cv.W(), h = cv.H();
    cv.Rect(0, 0, w, h, Rgb(238, 242, 246));
    if (horz) cv.HLine(0, w, 0, Rgb(223, 229, 236));
    else cv.VLine(0, 0, h, Rgb(223, 229, 236));
}

void ScrollThumb(Canvas& cv, bool horz, State st) {
    static const Rgb fill[4] = {Rgb(195, 208, 222), Rgb(169, 188, 209), Rgb(143, 167, 194), Rgb(220, 227, 234)};
    int w = cv.W(), h = cv.H();
    if (horz) cv.RoundRect(1.5, 2.5, w - 3, h - 5, 4);
    else cv.RoundRect(2.5, 1.5, w - 5, h - 3, 4);
    cv.Fill(fill[st]);
    // Along the thumb's length the rounded ends finish 1.5 + 4 = 5.5 pixels in, just inside this
    // margin of 6.
    cv.Slice(6, 6, 6, 6);
}

void ScrollArrow(Canvas& cv, G glyph, State st) {
    int w = cv.W(), h = cv.H();
    cv.Rect(0, 0, w, h, Rgb(238, 242, 246));
    if (st == kHot || st == kPressed) {
        cv.RoundRect(1, 1, w - 2, h - 2, 2);
        cv.Fill(st == kHot ? Rgb(214, 226, 240) : Rgb(190, 210, 232));
    }
    Rgb ink = st == kHot ? pal::kBrand : st == kPressed ? pal::kBrandDark : st == kDisabled ? pal::kDisabled : Rgb(125, 146, 170);
    DrawGlyph(cv, glyph, w / 2.0, h / 2.0, 9, ink, 1);
}

void CheckBox(Canvas& cv, bool checked, State st) {
    int w = cv.W(), h = cv.H();
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 2.5);
    if (!checked) {
        static const Rgb fill[4] = {Rgb(255, 255, 255), Rgb(242, 248, 255), pal::kHover, Rgb(243, 244, 246)};
        static const Rgb line[4] = {Rgb(157, 176, 198), pal::kLineHot, pal::kFocus, Rgb(205, 211, 218)};
        cv.FillVGradient(fill[st], Lighter(fill[st], 0.5), 0, h);
        cv.RoundRect(0.5, 0.5, w - 1, h - 1, 2.5);
        cv.Stroke(line[st], 1);
        return;
    }
    static const Rgb top[4] = {pal::kBrandLight, Rgb(96, 170, 232), pal::kBrandDark, Rgb(190, 204, 218)};
    static const Rgb bottom[4] = {pal::kBrand, Rgb(48, 134, 206), Rgb(27, 100, 166), Rgb(178, 194, 210)};
    cv.FillVGradient(top[st], bottom[st], 0, h);
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 2.5);
    cv.Stroke(st == kDisabled ? Rgb(168, 184, 200) : pal::kBrandDark, 1);
    DrawGlyph(cv, G::CheckBold, w / 2.0, h / 2.0 + 0.3, w * 0.78, Rgb(255, 255, 255), 1.7);
}

void RadioMark(Canvas& cv, bool chosen, State st) {
    static const Rgb fill[4] = {Rgb(255, 255, 255), Rgb(242, 248, 255), pal::kHover, Rgb(243, 244, 246)};
    static const Rgb line[4] = {Rgb(157, 176, 198), pal::kLineHot, pal::kFocus, Rgb(205, 211, 218)};
    // Both centre and radius come from the width alone, so the canvas is expected to be square.
    // The border is not stroked: a smaller disc laid over a larger one leaves a ring. At width 13
    // the radii are 6 and 5, and the dot's is 2.88.
    double c = cv.W() / 2.0, r = cv.W() / 2.0 - 0.5;
    cv.Circle(c, c, r, line[st]);
    cv.Circle(c, c, r - 1, fill[st]);
    if (chosen) {
        Rgb dot = st == kHot ? pal::kBrandLight : st == kPressed ? pal::kBrandDark : st == kDisabled ? pal::kDisabled : pal::kBrand;
        cv.Circle(c, c, r * 0.48, dot);
    }
}

void RowLook(Canvas& cv, const Rgb& fill, const Rgb& line) {
    int w = cv.W(), h = cv.H();
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 2);
    cv.FillVGradient(Lighter(fill, 0.35), fill, 0, h);
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 2);
    cv.Stroke(line, 1);
    cv.Slice(3, 3, 3, 3);
}

void Badge(Canvas& cv, const Rgb& disk, G glyph) {
    double s = std::min(cv.W(), cv.H());
    // The radius is half the side, so the rounded square becomes a full circle: s = 24 gives side
    // 23 and radius 11.5. On a canvas that is not square, the disk keeps to the top left.
    cv.RoundRect(0.5, 0.5, s - 1, s - 1, s / 2 - 0.5);
    cv.FillVGradient(Lighter(disk, 0.2), disk, 0, s);
    // The stroke grows with the badge but has a floor: s = 24 gives 2, while s = 16 would give
    // 1.33 and is raised to 1.5.
    DrawGlyph(cv, glyph, s / 2, s / 2, s * 0.55, Rgb(255, 255, 255), std::max(1.5, s / 12));
}

}  // namespace art
