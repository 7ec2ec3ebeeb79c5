#pragma once
#include <memory>
#include <vector>
#include "kit/core/Color.h"
#include "kit/core/Geom.h"
#include "kit/core/String.h"
#include "kit/core/WString.h"
#include "kit/draw/Font.h"
#include "kit/image/Image.h"

namespace kit {

class Drawing;

// A drawing target: a window being painted, an off-screen image (ImageDraw) or a recording
// (DrawingDraw). Coordinates are pixels from the current origin. Clip, Offset and ClipOff
// each open a level that End closes; ExcludeClip and IntersectClip change the current level.
class Draw : NoCopy {
public:
    virtual ~Draw();

    void DrawRect(int x, int y, int cx, int cy, Color c);
    void DrawRect(const Rect& r, Color c) { DrawRect(r.left, r.top, r.Width(), r.Height(), c); }
    // Axis-parallel lines cover whole pixels and leave out the end point; width 0 is one pixel.
    void DrawLine(int x1, int y1, int x2, int y2, int width = 0, Color c = Black());
    void DrawLine(Point p1, Point p2, int width = 0, Color c = Black()) { DrawLine(p1.x, p1.y, p2.x, p2.y, width, c); }
    // Outlined (pen > 0, pencolor) and/or filled (color not Null) ellipse inside r.
    void DrawEllipse(const Rect& r, Color color, int pen = 0, Color pencolor = Null);

    void DrawImage(int x, int y, const Image& img);
    void DrawImage(int x, int y, const Image& img, const Rect& src);
    void DrawImage(int x, int y, int cx, int cy, const Image& img);               // stretched
    void DrawImage(int x, int y, int cx, int cy, const Image& img, const Rect& src);
    void DrawImage(const Rect& r, const Image& img) { DrawImage(r.left, r.top, r.Width(), r.Height(), img); }
    void DrawImage(const Rect& r, const Image& img, const Rect& src) {
        DrawImage(r.left, r.top, r.Width(), r.Height(), img, src);
    }
    // The image's alpha as a mask painted in one colour (monochrome images).
    void DrawImage(int x, int y, const Image& img, Color c);
    void DrawImage(int x, int y, int cx, int cy, const Image& img, Color c);

    // Text with its cell's top-left at (x, y). n counts bytes of a String or units of a
    // WString (-1: all). angle is in tenths of a degree, counter-clockwise.
    void DrawText(int x, int y, const String& text, Font font = StdFont(), Color ink = Black(), int n = -1);
    void DrawText(int x, int y, const WString& text, Font font = StdFont(), Color ink = Black(), int n = -1);
    void DrawText(int x, int y, int angle, const String& text, Font font = StdFont(), Color ink = Black(), int n = -1);
    void DrawText(int x, int y, const char* text, Font font = StdFont(), Color ink = Black(), int n = -1) {
        DrawText(x, y, String(text), font, ink, n);
    }

    // A recording replayed scaled into r.
    void DrawDrawing(const Rect& r, const Drawing& d);
    void DrawDrawing(int x, int y, int cx, int cy, const Drawing& d) { DrawDrawing(RectC(x, y, cx, cy), d); }

    void Begin();                       // opens a level without changing anything
    bool Clip(const Rect& r);           // false when nothing is left to paint; End closes it either way
    bool Clip(int x, int y, int cx, int cy) { return Clip(RectC(x, y, cx, cy)); }
    void Offset(Point p);
    void Offset(int x, int y) { Offset(Point(x, y)); }
    bool ClipOff(const Rect& r);        // clip to r and move the origin to its top-left
    bool ClipOff(int x, int y, int cx, int cy) { return ClipOff(RectC(x, y, cx, cy)); }
    void End();
    bool ExcludeClip(const Rect& r);
    bool IntersectClip(const Rect& r);

    Point GetOffset() const;             // current origin in target pixels
    Rect GetClip() const;                // bounds of the clip in current coordinates
    bool IsPainting(const Rect& r) const;
    Size GetPageSize() const { return page; }

    // The Cairo context (cairo_t*), for kit code that draws with it directly.
    void* GetCairo() const { return cr; }

protected:
    Draw() = default;
    // Starts drawing into a Cairo context (cairo_t*) of the given page size; takes a reference.
    void Attach(void* cairo, Size page);
    void Detach();

private:
    struct Level {
        Point offset;
        Rect clip;        // in target pixels
    };
    Level& Top() { return levels.back(); }
    const Level& Top() const { return levels.back(); }
    void Push();
    void SetSourceImage(const Image& img, double x, double y);
    void DrawTextLayout(int x, int y, int angle, const String& utf8, Font font, Color ink);

    void* cr = nullptr;
    Size page;
    std::vector<Level> levels;
};

// The focus rectangle: a dotted outline along r's inside edge.
void DrawFocus(Draw& w, const Rect& r, Color c = Black());
void DrawFocus(Draw& w, int x, int y, int cx, int cy, Color c = Black());

}  // namespace kit
