#pragma once
// Controls showing rich text: RichTextView on its own background with a scroll bar when the
// text is taller than the view; RichTextCtrl transparent, for prompts and labels.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ScrollBar.h"
#include "kit/richtext/RichText.h"

namespace kit {

class RichTextView : public Ctrl {
public:
    RichTextView();
    ~RichTextView() override;
    void Paint(Draw& w) override;
    void Layout() override;
    void LeftDown(Point p, dword keyflags) override;
    void MouseWheel(Point p, int zdelta, dword keyflags) override;
    Image CursorImage(Point p, dword keyflags) override;
    bool Key(dword key, int count) override;
    void SetData(const Value& v) override { SetQTF(v.ToString()); }
    Value GetData() const override { return qtf; }

    RichTextView& SetQTF(const String& qtf, Zoom z = Zoom(0, 0));
    const String& GetQTF() const { return qtf; }
    const RichText& Get() const { return text; }
    RichTextView& SetZoom(Zoom z);
    Zoom GetZoom() const { return zoom; }
    RichTextView& Background(const Value& look) { bg = look; Refresh(); return *this; }
    RichTextView& SetInk(Color c) { ink = c; Refresh(); return *this; }
    RichTextView& Margins(const Rect& m) { margins = m; Layout(); Refresh(); return *this; }
    RichTextView& NoSb(bool b = true);
    // Natural sizes of the text at the current zoom.
    int GetWidth() const { return text.GetWidth(zoom); }
    int GetHeight(int cx) const { return text.GetHeight(zoom, cx); }
    int GetHeight() const { return GetHeight(TextWidth()); }
    int GetSb() const { return sb.Get(); }

    // A link was clicked: its address.
    CallbackN<const String&> WhenLink;

protected:
    int TextWidth() const;

private:
    RichText text;
    String qtf;
    Zoom zoom;
    Value bg;
    Color ink;
    Rect margins;
    ScrollBar sb;
    bool nosb = false;
};

class RichTextCtrl : public RichTextView {
public:
    RichTextCtrl();
};

}  // namespace kit
