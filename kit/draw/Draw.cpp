/*
 * Draws rectangles, lines, images, text and recorded drawings on a cairo context held between
 * Attach and Detach. Beside cairo's own save and restore stack it keeps a stack of levels with the
 * offset and a clip rectangle, so visibility can be asked without cairo. Begin, Clip, Offset and
 * ClipOff each push one level on both stacks and need one End; ExcludeClip changes the current
 * level. The clip is stored in the coordinates of Attach time, while callers pass and get
 * coordinates relative to the current offset.
 */
#include "kit/draw/Draw.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include "kit/draw/Drawing.h"
#include "kit/draw/TextLayouts.h"

namespace kit {
namespace {

cairo_t* Cr(void* p) { return static_cast<cairo_t*>(p); }

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgb(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0); }

// Cairo tells user data apart by the key's address; its content is not used.
const cairo_user_data_key_t kImageKey{};

constexpr int kUploadBandBytes = 128 * 1024;

// A Cairo surface over the image's pixels, which it keeps alive (recordings may replay later).
cairo_surface_t* ImageSurface(const Image& img) {
    auto* data = const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(img.Begin()));
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, img.GetWidth(),
                                                             img.GetHeight(), img.GetWidth() * 4);
    // Cairo runs the deleter when the last reference to the surface goes, which may be long after
    // this call.
    cairo_surface_set_user_data(s, &kImageKey, new Image(img), [](void* p) { delete static_cast<Image*>(p); });
    return s;
}

}  // namespace

Draw::~Draw() { Detach(); }

void Draw::Attach(void* cairo, Size page_) {
    Detach();
    // Takes a reference of its own, given back in Detach, so the context stays alive even if the
    // caller releases it.
    cr = cairo_reference(Cr(cairo));
    page = page_;
    double x1, y1, x2, y2;
    cairo_clip_extents(Cr(cr), &x1, &y1, &x2, &y2);
    // Rounded outward so that partly covered pixels count: 0.5 to 9.5 becomes 0 to 10.
    Rect clip(int(std::floor(x1)), int(std::floor(y1)), int(std::ceil(x2)), int(std::ceil(y2)));
    levels.assign(1, Level{Point(), clip & Rect(page)});
}

void Draw::Detach() {
    // Attach and the destructor both come here, possibly with nothing attached. Levels still open
    // are ended first, so the caller's context gets back its saved state.
    if (!cr) return;
    while (levels.size() > 1) End();
    cairo_destroy(Cr(cr));
    cr = nullptr;
    levels.clear();
}

void Draw::Push() {
    cairo_save(Cr(cr));
    levels.push_back(Top());
}

void Draw::Begin() { Push(); }

void Draw::End() {
    if (levels.size() <= 1) return;   // unbalanced End: ignore rather than undo the base state
    cairo_restore(Cr(cr));
    levels.pop_back();
}

bool Draw::IntersectClip(const Rect& r) {
    // The stored clip needs absolute coordinates; cairo gets r as it is, because its matrix
    // already carries the offset.
    Rect abs = r.Offseted(Top().offset);
    Top().clip = Top().clip & abs;
    cairo_rectangle(Cr(cr), r.left, r.top, r.Width(), r.Height());
    cairo_clip(Cr(cr));
    return !Top().clip.IsEmpty();
}

bool Draw::Clip(const Rect& r) {
    // Pushed even if nothing remains visible, so the caller owes an End whatever is returned.
    Push();
    return IntersectClip(r);
}

void Draw::Offset(Point p) {
    Push();
    Top().offset += p;
    cairo_translate(Cr(cr), p.x, p.y);
}

bool Draw::ClipOff(const Rect& r) {
    // r is in the old coordinates, so clipping must come before the origin moves.
    bool visible = Clip(r);
    Top().offset += r.TopLeft();
    cairo_translate(Cr(cr), r.left, r.top);
    return visible;
}

bool Draw::ExcludeClip(const Rect& r) {
    Rect clip = GetClip();
    Rect cut = r & clip;
    if (cut.IsEmpty()) return !clip.IsEmpty();
    cairo_t* c = Cr(cr);
    cairo_new_path(c);
    cairo_fill_rule_t rule = cairo_get_fill_rule(c);
    // Under the even-odd rule the area inside both rectangles counts as outside, which leaves the
    // clip with a hole. The former rule is put back for later fills.
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(c, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_rectangle(c, cut.left, cut.top, cut.Width(), cut.Height());
    cairo_clip(c);
    cairo_set_fill_rule(c, rule);
    // The stored clip is a single rectangle and cannot hold a hole, so it changes only when
    // everything is cut away. After a partial cut, GetClip and IsPainting still include the hole.
    if (cut == clip) Top().clip = Rect(Top().clip.left, Top().clip.top, Top().clip.left, Top().clip.top);
    return !Top().clip.IsEmpty();
}

Point Draw::GetOffset() const { return Top().offset; }

Rect Draw::GetClip() const { return Top().clip.Offseted(-Top().offset); }

bool Draw::IsPainting(const Rect& r) const { return GetClip().Intersects(r); }

void Draw::DrawRect(int x, int y, int cx, int cy, Color c) {
    if (IsNull(c) || cx <= 0 || cy <= 0) return;
    cairo_t* g = Cr(cr);
    SetColor(g, c);
    cairo_rectangle(g, x, y, cx, cy);
    cairo_fill(g);
}

void Draw::DrawLine(int x1, int y1, int x2, int y2, int width, Color c) {
    if (IsNull(c)) return;
    int w = width < 1 ? 1 : width;
    if (y1 == y2) {
        // Horizontal and vertical lines become filled rectangles, which stay sharp. The far end is
        // not covered: 0 to 10 fills pixels 0 to 9. Width 3 at y = 5 fills rows 4 to 6.
        DrawRect(std::min(x1, x2), y1 - (w - 1) / 2, std::abs(x2 - x1), w, c);
        return;
    }
    if (x1 == x2) {
        DrawRect(x1 - (w - 1) / 2, std::min(y1, y2), w, std::abs(y2 - y1), c);
        return;
    }
    cairo_t* g = Cr(cr);
    SetColor(g, c);
    cairo_set_line_width(g, w);
    cairo_move_to(g, x1 + 0.5, y1 + 0.5);
    cairo_line_to(g, x2 + 0.5, y2 + 0.5);
    cairo_stroke(g);
}

void Draw::DrawEllipse(const Rect& r, Color color, int pen, Color pencolor) {
    if (r.IsEmpty()) return;
    cairo_t* g = Cr(cr);
    cairo_save(g);
    cairo_translate(g, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0);
    cairo_scale(g, r.Width() / 2.0, r.Height() / 2.0);
    cairo_arc(g, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before stroking, so the pen is equally wide all round; the path survives
    // because cairo does not save it with the state.
    cairo_restore(g);
    if (!IsNull(color)) {
        SetColor(g, color);
        cairo_fill_preserve(g);
    }
    if (pen > 0 && !IsNull(pencolor)) {
        SetColor(g, pencolor);
        cairo_set_line_width(g, pen);
        cairo_stroke_preserve(g);
    }
    // The preserving calls keep the path, and left in place it would join the next shape drawn.
    cairo_new_path(g);
}

void Draw::SetSourceImage(const Image& img, double x, double y) {
    cairo_surface_t* s = ImageSurface(img);
    cairo_set_source_surface(Cr(cr), s, x, y);
    cairo_surface_destroy(s);
}

void Draw::DrawImage(int x, int y, const Image& img) { DrawImage(x, y, img, Rect(img.GetSize())); }

void Draw::DrawImage(int x, int y, const Image& img, const Rect& src0) {
    Rect src = src0 & Rect(img.GetSize());
    if (src.IsEmpty()) return;
    // When the requested source starts outside the picture, the target moves along: src0.left = -2
    // shifts x right by 2.
    x += src.left - src0.left;
    y += src.top - src0.top;
    cairo_t* g = Cr(cr);
    SetSourceImage(img, x - src.left, y - src.top);
    // X server targets take a picture through a shared-memory pool that keeps every page it
    // ever used: filled in bands, it needs one band's pages rather than the whole picture's.
    int band = cairo_surface_get_type(cairo_get_target(g)) == CAIRO_SURFACE_TYPE_XLIB
                   ? std::max(1, kUploadBandBytes / (4 * src.Width()))
                   : src.Height();
    // On an X target a picture 256 pixels wide goes out in bands of 131072 / 1024 = 128 rows, and
    // a very wide one still advances by a row; elsewhere one fill does it all.
    for (int top = 0; top < src.Height(); top += band) {
        cairo_rectangle(g, x, y + top, src.Width(), std::min(band, src.Height() - top));
        cairo_fill(g);
    }
}

void Draw::DrawImage(int x, int y, int cx, int cy, const Image& img) {
    DrawImage(x, y, cx, cy, img, Rect(img.GetSize()));
}

void Draw::DrawImage(int x, int y, int cx, int cy, const Image& img, const Rect& src0) {
    Rect src = src0 & Rect(img.GetSize());
    if (src.IsEmpty() || cx <= 0 || cy <= 0) return;
    if (src == src0 && cx == src.Width() && cy == src.Height()) {
        DrawImage(x, y, img, src);
        return;
    }
    cairo_t* g = Cr(cr);
    cairo_save(g);
    cairo_rectangle(g, x, y, cx, cy);
    cairo_clip(g);
    cairo_translate(g, x, y);
    // The scale comes from the requested src0 and not from the cropped part, so cropping does not
    // change the magnification.
    cairo_scale(g, double(cx) / src0.Width(), double(cy) / src0.Height());
    // Only the source part, with its edge pixels repeated outward so edges do not fade.
    cairo_surface_t* whole = ImageSurface(img);
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(whole, src.left, src.top, src.Width(), src.Height());
    cairo_set_source_surface(g, sub, src.left - src0.left, src.top - src0.top);
    cairo_pattern_set_extend(cairo_get_source(g), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(g), CAIRO_FILTER_GOOD);
    cairo_paint(g);
    cairo_surface_destroy(sub);
    cairo_surface_destroy(whole);
    cairo_restore(g);
}

void Draw::DrawImage(int x, int y, const Image& img, Color c) {
    DrawImage(x, y, img.GetWidth(), img.GetHeight(), img, c);
}

void Draw::DrawImage(int x, int y, int cx, int cy, const Image& img, Color c) {
    if (img.IsEmpty() || IsNull(c) || cx <= 0 || cy <= 0) return;
    cairo_t* g = Cr(cr);
    cairo_save(g);
    cairo_translate(g, x, y);
    cairo_scale(g, double(cx) / img.GetWidth(), double(cy) / img.GetHeight());
    SetColor(g, c);
    cairo_surface_t* s = ImageSurface(img);
    // The image gives only its alpha here; the colour is the source set above.
    cairo_mask_surface(g, s, 0, 0);
    cairo_surface_destroy(s);
    cairo_restore(g);
}

void Draw::DrawTextLayout(int x, int y, int angle, const String& utf8, Font font, Color ink) {
    if (utf8.empty() || IsNull(ink)) return;
    cairo_t* g = Cr(cr);
    cairo_save(g);
    cairo_translate(g, x, y);
    // Angles are in tenths of a degree. Cairo turns clockwise for positive angles, as y points
    // down, so the sign is flipped: 900 turns the text a quarter counterclockwise about (x, y).
    if (angle) cairo_rotate(g, -angle * M_PI / 1800.0);
    SetColor(g, ink);
    TextLayouts::ThisThread().Show(g, utf8, font);
    cairo_restore(g);
}

void Draw::DrawText(int x, int y, const String& text, Font font, Color ink, int n) {
    DrawText(x, y, 0, text, font, ink, n);
}

void Draw::DrawText(int x, int y, int angle, const String& text, Font font, Color ink, int n) {
    if (n >= 0 && n < text.GetLength()) DrawTextLayout(x, y, angle, text.Left(n), font, ink);
    else DrawTextLayout(x, y, angle, text, font, ink);
}

void Draw::DrawText(int x, int y, const WString& text, Font font, Color ink, int n) {
    // n counts UTF-16 units, and a negative or too large n means the whole text. The cut comes
    // before the conversion, since UTF-8 lengths differ.
    int units = n < 0 || n > text.GetLength() ? text.GetLength() : n;
    DrawTextLayout(x, y, 0, FromUtf16(std::u16string_view(text).substr(0, size_t(units))), font, ink);
}

void Draw::DrawDrawing(const Rect& r, const Drawing& d) {
    // The size checks also keep the scale below from dividing by zero.
    if (d.IsNullInstance() || r.IsEmpty() || d.GetSize().IsEmpty()) return;
    cairo_t* g = Cr(cr);
    cairo_save(g);
    cairo_rectangle(g, r.left, r.top, r.Width(), r.Height());
    cairo_clip(g);
    cairo_translate(g, r.left, r.top);
    cairo_scale(g, double(r.Width()) / d.GetSize().cx, double(r.Height()) / d.GetSize().cy);
    cairo_set_source_surface(g, static_cast<cairo_surface_t*>(d.GetSurface()), 0, 0);
    cairo_paint(g);
    cairo_restore(g);
}

void DrawFocus(Draw& w, const Rect& r, Color c) {
    if (r.IsEmpty()) return;
    // Dots go on every second pixel, and right and bottom are exclusive: a width of 5 from 0 gives
    // dots at 0, 2 and 4.
    for (int x = r.left; x < r.right; x += 2) {
        w.DrawRect(x, r.top, 1, 1, c);
        w.DrawRect(x, r.bottom - 1, 1, 1, c);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        w.DrawRect(r.left, y, 1, 1, c);
        w.DrawRect(r.right - 1, y, 1, 1, c);
    }
}

void DrawFocus(Draw& w, int x, int y, int cx, int cy, Color c) { DrawFocus(w, RectC(x, y, cx, cy), c); }

}  // namespace kit
