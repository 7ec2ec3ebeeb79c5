#pragma once
// One pop-up menu window: a menu bar's sub-menu, a context menu, and the sub-menus they open.
#include "kit/ctrls/MenuBar.h"

namespace kit {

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
    // The menu open now (the innermost), or null.
    static MenuPopUp* GetOpen();

protected:
    void HostActivated(bool active) override;

private:
    // A press on none of the open menus dismisses them and goes no further.
    static bool DismissOnPressOutside(Ctrl* ctrl, bool inframe, int event, Point screen_p, int zdelta, dword keyflags);
    void GrabInput(bool grab);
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
    bool input_grabbed = false;  // the desktop's presses come to this menu: losing focus keeps it open
    friend class MenuBar;
};

}  // namespace kit
