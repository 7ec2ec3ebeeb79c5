#pragma once
// The tabs of a tab strip with their pages and the client area that holds the pages; where
// they go is left to the derived strip.
#include <vector>
#include "kit/core/Callback.h"
#include "kit/core/Ptr.h"
#include "kit/core/Vector.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"

namespace ctrls {

class TabsBase : public kit::Ctrl {
public:
    class Tab : public kit::Button {
    public:
        Tab();
        void LeftDown(kit::Point p, kit::dword keyflags) override;
        void LeftDrag(kit::Point p, kit::dword keyflags) override;

        // Makes c this tab's page: a child of the client area, shown only while the tab is active.
        Tab& SetPane(kit::Ctrl& c);
        kit::Ctrl* GetPane() const { return pane; }
        TabsBase* GetTabs() const;
        bool IsActive() const;

        int index = 0;
        kit::Size text_size;             // the width distribution keeps a tab's width here
        kit::Ptr<kit::Ctrl> pane;
        kit::Ptr<kit::Ctrl> companion;   // shown only while the tab is active
    };

    TabsBase();
    ~TabsBase() override;

    Tab& InsertTab(int index);
    Tab& AddTab() { return InsertTab(GetCount()); }
    void RemoveTab(int index);
    Tab* SetActive(int index);
    int FindPane(kit::Ctrl* c) const;
    void Relayout();

    int GetCount() const { return tabs.GetCount(); }
    Tab& GetTab(int i) { return tabs[i]; }
    const Tab& GetTab(int i) const { return tabs[i]; }
    Tab* GetActive() const { return active; }
    int GetActiveIndex() const { return active ? active->index : -1; }
    Tab* GetPrevious() const { return previous; }
    kit::Ctrl& GetClient() { return client; }

    // The button look of a tab, active or not.
    virtual const kit::Button::Style& GetTabStyle(bool selected) const = 0;
    // Where each tab and the client area go (logical positions in this control).
    virtual void LayoutTabs(std::vector<kit::LogPos>& tab_pos, kit::LogPos& client_pos) = 0;

    kit::Callback WhenSelect;
    kit::Callback1<Tab*> WhenTabDrag;
    bool animate = false;   // tabs glide to new places

protected:
    // Moves a tab to its place in the child order: right before its predecessor (before the
    // client area for the first), so each tab is drawn below the tabs before it.
    void PutInOrder(Tab& t);
    void PlaceTab(Tab& t, const kit::LogPos& pos);

    kit::Ptr<Tab> active;
    kit::Ptr<Tab> previous;
    kit::ParentCtrl client;
    kit::Array<Tab> tabs;
};

}  // namespace ctrls
