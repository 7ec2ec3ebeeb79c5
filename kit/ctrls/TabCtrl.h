#pragma once
// Tabs over a body; each tab may show a page control in the body.
#include <vector>
#include "kit/ctrls/Button.h"

namespace kit {

class TabCtrl : public Ctrl {
public:
    struct Style : ChStyle<Style> {
        int tabheight = 0, margin = 0, extendleft = 0;
        Rect sel;             // how far the chosen tab grows (left, top, right, bottom)
        Rect edge;            // the body's border, inside which pages lie
        Value normal[4], first[4], last[4], both[4];   // per state: normal, hot, chosen, disabled
        Value body;
        Color text_color[4];
        Font font;
        Button::Style left, right;        // scroll buttons when the tabs do not fit
        Image left_image, right_image;
    };
    static const Style& StyleDefault();

    TabCtrl();
    void Paint(Draw& w) override;
    void Layout() override;
    void LeftDown(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseLeave() override;
    bool Key(dword key, int count) override;
    void SetData(const Value& v) override { Set(v.To<int>()); }
    Value GetData() const override { return sel; }

    TabCtrl& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    // A tab; with a page, the page fills the body while its tab is chosen.
    int Add(const String& text);
    int Add(Ctrl& page, const String& text);
    void Remove(int i);
    void Reset();
    int GetCount() const { return int(tabs.size()); }
    void Set(int i);
    int Get() const { return sel; }
    void EnableTab(int i, bool e = true);
    const String& GetText(int i) const { return tabs[i].text; }
    // Tab rectangle in the control's coordinates (the chosen one grown by sel), empty when
    // scrolled out.
    Rect GetTabRect(int i) const;
    int GetTabState(int i) const;
    Rect GetBodyRect() const;
    int GetScroll() const { return scroll; }
    bool IsScrollShown() const { return scroll_shown; }

    Callback WhenSet;

private:
    struct Tab {
        String text;
        Ctrl* page = nullptr;
        bool enabled = true;
    };
    int TabWidth(int i) const;
    int TabAt(Point p) const;
    const Value& TabLook(int i, int state) const;
    void SyncPages();
    void Scroll(int d);

    const Style* style;
    std::vector<Tab> tabs;
    int sel = -1;
    int hot = -1;
    int scroll = 0;             // first tab shown
    bool scroll_shown = false;
    Button bleft, bright;
};

}  // namespace kit
