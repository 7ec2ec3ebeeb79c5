#include "ctrls/tabs/TabsBase.h"
#include "ctrls/animation/MotionAnimator.h"

namespace ctrls {

TabsBase::Tab::Tab() { NoWantFocus(); }

void TabsBase::Tab::LeftDown(kit::Point, kit::dword) {
    if (TabsBase* owner = GetTabs()) owner->SetActive(index);
}

void TabsBase::Tab::LeftDrag(kit::Point, kit::dword) {
    if (TabsBase* owner = GetTabs()) owner->WhenTabDrag(this);
}

TabsBase* TabsBase::Tab::GetTabs() const { return dynamic_cast<TabsBase*>(GetParent()); }

bool TabsBase::Tab::IsActive() const {
    TabsBase* owner = GetTabs();
    return owner && owner->GetActive() == this;
}

TabsBase::Tab& TabsBase::Tab::SetPane(kit::Ctrl& c) {
    pane = &c;
    if (TabsBase* owner = GetTabs()) {
        owner->client.Add(c.SizePos());
        c.Show(IsActive());
    }
    return *this;
}

TabsBase::TabsBase() {
    Transparent();
    Add(client);
}

TabsBase::~TabsBase() {
    // Pages belong to their owners: take them out before the client area goes.
    while (kit::Ctrl* c = client.GetFirstChild()) client.RemoveChild(c);
}

void TabsBase::PutInOrder(Tab& t) {
    kit::Ctrl* before = t.index == 0 ? static_cast<kit::Ctrl*>(&client) : &tabs[t.index - 1];
    if (t.GetParent() == this && t.GetNext() == before) return;
    AddChildBefore(&t, before);
}

TabsBase::Tab& TabsBase::InsertTab(int index) {
    index = std::clamp(index, 0, GetCount());
    Tab& t = tabs.Insert(index, new Tab);
    for (int i = index; i < GetCount(); ++i) tabs[i].index = i;
    PutInOrder(t);
    if (active)
        t.SetStyle(GetTabStyle(false));
    else
        SetActive(0);
    Relayout();
    return t;
}

void TabsBase::RemoveTab(int index) {
    if (index < 0 || index >= GetCount()) return;
    Tab& t = tabs[index];
    if (t.pane && t.pane->GetParent() == &client) client.RemoveChild(t.pane);
    if (t.companion) t.companion->Hide();
    tabs.Remove(index);
    for (int i = index; i < GetCount(); ++i) tabs[i].index = i;
    if (!active && GetCount()) SetActive(std::min(index, GetCount() - 1));
    Relayout();
}

TabsBase::Tab* TabsBase::SetActive(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    Tab& t = tabs[index];
    if (active == &t) {
        // A skin bound to the tab's button after it became active replaced its selected look.
        t.SetStyle(GetTabStyle(true));
        return &t;
    }
    if (Tab* old = active) {
        old->SetStyle(GetTabStyle(false));
        if (old->companion) old->companion->Hide();
        if (old->pane) old->pane->Hide();
        PutInOrder(*old);
        previous = old;
    }
    active = &t;
    t.SetStyle(GetTabStyle(true));
    if (t.companion) t.companion->Show();
    AddChildBefore(&t, &client);
    if (t.pane) t.pane->Show();
    Relayout();
    WhenSelect();
    return &t;
}

int TabsBase::FindPane(kit::Ctrl* c) const {
    for (int i = 0; i < GetCount(); ++i)
        if (tabs[i].pane == c) return i;
    return -1;
}

void TabsBase::Relayout() {
    std::vector<kit::LogPos> pos(static_cast<size_t>(GetCount()));
    kit::LogPos client_pos = client.GetPos();
    LayoutTabs(pos, client_pos);
    for (int i = GetCount() - 1; i >= 0; --i) PlaceTab(tabs[i], pos[size_t(i)]);
    client.SetPos(client_pos);
}

void TabsBase::PlaceTab(Tab& t, const kit::LogPos& p) {
    if (t.GetPos() == p) return;
    if (!animate) {
        t.SetPos(p);
        return;
    }
    // Glide there: ten steps of 50 ms, then the exact place.
    StopAnimators<MotionAnimator>(&t);
    auto* motion = new MotionAnimator(t, {});
    kit::Rect to = kit::RectC(p.x.GetA(), p.y.GetA(), p.x.GetB(), p.y.GetB());
    motion->SetFromRect(t.GetRect()).SetToRect(to);
    motion->SetTiming(50, 10);
    motion->WhenFinish = [tab = kit::Ptr<Tab>(&t), p] {
        if (!tab) return;
        tab->SetPos(p);
        tab->Refresh();
    };
    motion->Start();
}

}  // namespace ctrls
