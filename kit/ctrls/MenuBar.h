#pragma once
// The menu bar along a window's top; its menus and context menus are MenuPopUp windows
// (MenuPopUp.h).
#include "kit/ctrls/Bar.h"
#include "kit/ctrls/SeparatorCtrl.h"
#include "kit/draw/Font.h"

namespace kit {

class MenuPopUp;

class MenuBar : public Ctrl, public Bar {
public:
    struct Style : ChStyle<Style> {
        Value item;                   // the hot item of a pop-up
        Value topitem[3];             // bar items: normal, hot, open
        Value topbar;
        Color itemtext;               // text of the hot pop-up item
        Color topitemtext[3];
        SeparatorCtrl::Style breaksep;
        Value look, arealook;         // the bar's background and the area around it
        Value popupframe, popupbody, popupiconbar;
        SeparatorCtrl::Style separator;
        Size maxiconsize;
        int leftgap = 0, textgap = 0, lsepm = 0, rsepm = 0;
        Point pullshift;              // sub-menus open this far from their item
    };
    static const Style& StyleDefault();

    MenuBar();
    ~MenuBar() override;
    void Paint(Draw& w) override;
    void LeftDown(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseLeave() override;
    bool HotKey(dword key) override;
    Size GetStdSize() const override;

    MenuBar& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    // Builds the bar's items with proc.
    void Set(CallbackN<Bar&> proc);
    Rect GetTopItemRect(int i) const;
    int GetTopItemState(int i) const;
    // Opens item i's sub-menu below it and waits until it closes.
    void OpenTopItem(int i);

    // Pops a menu built by proc up at p (screen) over owner and runs it until an item is
    // chosen or it is dismissed; the chosen item's action runs after the menu closed.
    // Answers whether an item was chosen.
    static bool Execute(Ctrl* owner, CallbackN<Bar&> proc, Point p, const Style* style = nullptr);
    // The menu open now (the innermost), or null.
    static MenuPopUp* GetOpenMenu();

private:
    int TopItemAt(Point p) const;
    const Style* style;
    int hot = -1;
    int open = -1;
};

}  // namespace kit
