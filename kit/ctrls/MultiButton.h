/*
 * Declares a field with buttons and a frame that wraps the same buttons around another control.
 * Both draw from one Style, whose four-entry arrays are indexed by state. A caller gets a
 * SubButton from AddButton, sets it up through chained calls and assigns its WhenPush.
 * MultiButtonFrame holds a MultiButton in frame mode and forwards style and button calls to it.
 */
#pragma once
// A field with push buttons at its sides (MultiButton), or the same buttons as a frame around
// another control (MultiButtonFrame: drop-down buttons of edit fields).
#include <vector>
#include "kit/ctrl/CtrlFrame.h"
#include "kit/ctrls/Button.h"

namespace kit {

class MultiButton : public Ctrl {
public:
    // Positions choose among the looks: simple for a lone button, left and right for the outermost
    // ones, lmiddle and rmiddle for those further in. With usetrivial, a control in frame mode
    // uses trivial for every button instead.
    struct Style : ChStyle<Style> {
        Value edge[4];
        bool activeedge = false;
        Value look[4], left[4], lmiddle[4], right[4], rmiddle[4], simple[4];
        int border = 0;
        Value trivial[4];
        int trivialborder = 0;
        Color monocolor[4];
        Color text, paper;
        Point pressoffset;
        Value sep1, sep2;
        // sepm shortens the separators at top and bottom; stdwidth serves buttons that set no
        // width of their own.
        int sepm = 0, stdwidth = 0;
        bool trivialsep = false, usetrivial = false;
        Rect margin;
        int overpaint = 0, loff = 0, roff = 0;
    };
    static const Style& StyleDefault();
    static const Style& StyleFrame();

    // The setters change only these fields and do not repaint the control, which a SubButton has
    // no link to.
    class SubButton {
    public:
        SubButton& SetImage(const Image& m) { img = m; mono = false; return *this; }
        SubButton& SetMonoImage(const Image& m) { img = m; mono = true; return *this; }
        SubButton& SetLabel(const String& l) { label = l; return *this; }
        SubButton& Left(bool b = true) { left = b; return *this; }
        SubButton& Width(int w) { cx = w; return *this; }
        SubButton& Enable(bool e = true) { enabled = e; return *this; }
        SubButton& Tip(const String& t) { tip = t; return *this; }
        Callback WhenPush;
        Image img;
        String label, tip;
        // 0 means the style's stdwidth.
        int cx = 0;
        bool left = false, mono = false, enabled = true;
    };

    MultiButton();
    void Paint(Draw& w) override;
    void LeftDown(Point p, dword keyflags) override;
    void LeftUp(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseLeave() override;
    void CancelMode() override;
    void SetData(const Value& v) override { value = v; Refresh(); }
    Value GetData() const override { return value; }

    MultiButton& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    SubButton& AddButton();
    // The index is not checked; it must be from 0 to GetButtonCount() - 1.
    SubButton& GetButton(int i) { return buttons[i]; }
    int GetButtonCount() const { return int(buttons.size()); }
    // Frame mode: only the buttons are painted, for MultiButtonFrame.
    MultiButton& FrameMode(bool b = true) { frame = b; Refresh(); return *this; }
    // The width all buttons take.
    int GetButtonsWidth() const;
    Rect GetButtonRect(int i) const;
    int GetButtonState(int i) const;
    // The state of the whole control: 0 normal, 1 hot, 2 pressed, 3 disabled.
    int MainState() const;
    const Value& ButtonLook(int i, int st) const;

    // Pushing the main area (outside the buttons) of a MultiButton.
    Callback WhenClick;

private:
    int ButtonAt(Point p) const;
    const Style* style;
    // Order matters: on each side the first button added is the outermost.
    std::vector<SubButton> buttons;
    Value value;
    // Indices into buttons, with -1 for none.
    int hot = -1, pushed = -1;
    bool frame = false;
};

class MultiButtonFrame : public CtrlFrame {
public:
    MultiButtonFrame();
    void FrameLayout(Rect& r) override;
    void FrameAddSize(Size& sz) override;
    void FramePaint(Draw& w, const Rect& r) override;
    void FrameAdd(Ctrl& parent) override;
    void FrameRemove() override;

    // The frame reads its own pointer for the edge while the buttons read theirs, so both have to
    // be set together. The style must outlive the frame.
    MultiButtonFrame& SetStyle(const MultiButton::Style& s) { style = &s; buttons.SetStyle(s); return *this; }
    const MultiButton::Style& GetStyle() const { return *style; }
    MultiButton::SubButton& AddButton() { return buttons.AddButton(); }
    MultiButton& GetButtons() { return buttons; }
    void AddTo(Ctrl& c) { c.SetFrame(*this); }

private:
    const MultiButton::Style* style;
    MultiButton buttons;
    // Set between FrameAdd and FrameRemove; FramePaint asks it for the enabled, focus and mouse
    // state.
    Ctrl* owner = nullptr;
};

}  // namespace kit
