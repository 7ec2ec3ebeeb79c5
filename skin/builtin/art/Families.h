#pragma once
// Families of pictures that share one construction: buttons in their four states, caption and
// tool buttons, window backgrounds, scroll-bar parts, tabs, check marks and row looks.
#include "Canvas.h"
#include "Glyphs.h"

namespace art {

// Visual states, in the order of a look array: normal, hot, pressed, disabled.
enum State { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };

// Text buttons: a rounded face whose corners are fixed and whose middle stretches.
enum class Face { Light, Blue, Green, Orange, Ghost, Flat };
void TextButton(Canvas& cv, Face face, State st, double radius = 3);

// Glyph buttons of a fixed size.
enum class IconFace {
    Tool,       // on the light tool bar: a framed tile while hot or pressed
    Caption,    // on a blue caption: a translucent tile
    CaptionClose,  // the same, red while hot or pressed
    Plain,      // a bare glyph: grey, blue while hot, dark while pressed
    PlainClose  // a bare glyph: grey, red while hot or pressed
};
void IconButton(Canvas& cv, IconFace face, G glyph, State st, double glyph_size, double stroke);

// Window backgrounds: a blue caption band, a body, an optional footer band with a rule, a
// one-pixel outline with rounded corners cut out of the alpha (the window's shape).
struct WindowLook {
    int caption = 30;       // caption band height; 0 for none
    int footer = 0;         // footer band height; 0 for none
    Rgb body = pal::kBody;
    bool thin_caption = false;   // a light band instead of the blue one
};
void WindowBackground(Canvas& cv, const WindowLook& look);

// The picture's corners become the skin's small stepped rounding, with outline colour c.
void StepCorners(Canvas& cv, const Rgb& c);
// A one-pixel outline round the whole picture with stepped corners.
void FrameOutline(Canvas& cv, const Rgb& c);
// The framed tile of a tool button while hot or pressed (nothing in the other states).
void ToolTile(Canvas& cv, State st);

// A one-colour picture (lines, plain fills).
void Solid(Canvas& cv, const Rgb& c);

// Scroll-bar parts: the track, the thumb and the arrow buttons.
void ScrollTrack(Canvas& cv, bool horz);
void ScrollThumb(Canvas& cv, bool horz, State st);
void ScrollArrow(Canvas& cv, G glyph, State st);

// Check boxes (Option) and radio marks (Switch).
void CheckBox(Canvas& cv, bool checked, State st);
void RadioMark(Canvas& cv, bool chosen, State st);

// Row looks of lists: the hovered and the chosen row.
void RowLook(Canvas& cv, const Rgb& fill, const Rgb& line);

// A status picture: a tinted disk with a glyph.
void Badge(Canvas& cv, const Rgb& disk, G glyph);

}  // namespace art
