#pragma once
// The scroll bar, a control that can also sit in a control's frame (right or bottom edge) and
// hides itself while everything fits (AutoHide).
#include "kit/ctrl/CtrlFrame.h"
#include "kit/ctrls/Button.h"

namespace kit {

class ScrollBar : public Ctrl, public CtrlFrame {
public:
    struct Style : ChStyle<Style> {
        int barsize = 0, arrowsize = 0, thumbmin = 0, overthumb = 0;
        bool through = false;   // the track looks run under the thumb
        Value vupper[4], vthumb[4], vlower[4];
        Value hupper[4], hthumb[4], hlower[4];
        Button::Style up, down, left, right;
        Button::Style up2, down2, left2, right2;   // second arrows, beside the last one
        bool isup2 = false, isdown2 = false, isleft2 = false, isright2 = false;
    };
    static const Style& StyleDefault();

    // Parts, in order along the bar.
    enum Part { NONE = -1, PREV, PREV2, UPPER, THUMB, LOWER, NEXT2, NEXT, PART_COUNT };

    ScrollBar();
    ~ScrollBar() override;

    void Paint(Draw& w) override;
    void Layout() override;
    void LeftDown(Point p, dword keyflags) override;
    void LeftUp(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseLeave() override;
    void MouseWheel(Point p, int zdelta, dword keyflags) override;
    void CancelMode() override;
    Size GetStdSize() const override;

    void FrameLayout(Rect& r) override;
    void FrameAddSize(Size& sz) override;
    void FrameAdd(Ctrl& parent) override;
    void FrameRemove() override;

    ScrollBar& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    ScrollBar& Horz(bool b = true);
    ScrollBar& Vert() { return Horz(false); }
    bool IsHorz() const { return horz; }
    ScrollBar& AutoHide(bool b = true);
    bool IsAutoHide() const { return autohide; }

    // Everything is counted in the content's units: total length, page shown, one line step.
    void Set(int pos, int page, int total);
    bool Set(int pos);
    ScrollBar& SetTotal(int t);
    ScrollBar& SetPage(int p);
    ScrollBar& SetLine(int l) { linesize = std::max(1, l); return *this; }
    int Get() const { return pos; }
    int GetTotal() const { return total; }
    int GetPage() const { return page; }
    int GetLine() const { return linesize; }
    operator int() const { return pos; }
    int GetMax() const { return std::max(0, total - page); }
    bool IsScrollable() const { return total > page && page > 0; }

    void PrevLine() { Set(pos - linesize); }
    void NextLine() { Set(pos + linesize); }
    void PrevPage() { Set(pos - std::max(page - linesize, 1)); }
    void NextPage() { Set(pos + std::max(page - linesize, 1)); }
    void Wheel(int zdelta, int lines = 3) { Set(pos - zdelta * lines * linesize / 120); }
    // Scrolls so that [p, p + n) shows.
    void ScrollInto(int p, int n = 1);
    // Keys for a vertical (or horizontal) list: arrows, page keys, Home/End.
    bool VertKey(dword key);
    bool HorzKey(dword key);

    Callback WhenScroll;

    // Geometry for tests and painting, in the bar's coordinates.
    Rect GetPartRect(int part) const;
    int GetPartState(int part) const;
    int PartAt(Point p) const;

private:
    const Button::Style& ArrowStyle(int part) const;
    int Len() const;                 // along the bar
    int Across() const;
    Rect Along(int a, int b) const;  // a..b along the bar, full across
    void Track(int pos_along);
    void SyncShown();
    void Scroll();

    const Style* style;
    Ctrl* frame_parent = nullptr;
    int pos = 0, page = 0, total = 0, linesize = 1;
    int hot = NONE, pushed = NONE;
    int drag_offset = 0;
    bool horz = false;
    bool horz_set = false;
    bool autohide = false;
};

// A pair of scroll bars in a control's frame: x along the bottom, y along the right.
class ScrollBars {
public:
    ScrollBars();
    void AddFrames(Ctrl& c) { c.AddFrame(x); c.AddFrame(y); }
    ScrollBars& SetStyle(const ScrollBar::Style& s) { x.SetStyle(s); y.SetStyle(s); return *this; }
    ScrollBars& AutoHide(bool b = true) { x.AutoHide(b); y.AutoHide(b); return *this; }
    void Set(Point pos, Size page, Size total);
    void SetTotal(Size t) { x.SetTotal(t.cx); y.SetTotal(t.cy); }
    void SetPage(Size p) { x.SetPage(p.cx); y.SetPage(p.cy); }
    void SetLine(int cx, int cy) { x.SetLine(cx); y.SetLine(cy); }
    Point Get() const { return Point(x.Get(), y.Get()); }
    bool Key(dword key) { return y.VertKey(key) || x.HorzKey(key); }

    Callback WhenScroll;
    ScrollBar x, y;
};

}  // namespace kit
