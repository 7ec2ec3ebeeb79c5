#pragma once
// The menu bar along a window's top and the pop-up menus it and context menus open.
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

// One pop-up menu window.
class MenuPopUp : public Ctrl, public Bar {
public:
    explicit MenuPopUp(const MenuBar::Style& style, MenuPopUp* parent_menu = nullptr);
    ~MenuPopUp() override;
    void Paint(Draw& w) override;
    void LeftUp(Point p, dword keyflags) override;
    void LeftDown(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    bool Key(dword key, int count) override;
    Size GetStdSize() const override;

    // Opens at p (screen) and runs until closed; answers the chosen item's action (empty when
    // dismissed). Only the outermost menu runs a loop.
    Callback Run(Ctrl* owner, Point p);
    Rect GetItemRect(int i) const;
    int GetItemAt(Point p) const;
    int GetHot() const { return hot; }
    void SetHot(int i);
    // Chooses item i as a click would.
    void Choose(int i);
    // Closes this menu and every menu it belongs to.
    void Dismiss();
    MenuPopUp* GetSubMenu() const { return sub.get(); }

protected:
    void HostActivated(bool active) override;

private:
    int ItemCy(const Item& m) const;
    void OpenSub(int i);
    void CloseSub();
    MenuPopUp* Root();

    const MenuBar::Style& style;
    MenuPopUp* parent_menu;
    std::unique_ptr<MenuPopUp> sub;
    int sub_item = -1;
    int hot = -1;
    Callback chosen;
    bool done = false;
    bool has_choice = false;
    friend class MenuBar;
};

}  // namespace kit
