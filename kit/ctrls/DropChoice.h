#pragma once
// A list of choices that drops down under a field: PopUpList, and WithDropChoice<T> which
// adds a drop button (a MultiButtonFrame) and the list to an edit field T.
#include <vector>
#include "kit/ctrls/Looks.h"
#include "kit/draw/Display.h"
#include "kit/ctrls/MultiButton.h"
#include "kit/ctrls/ScrollBar.h"

namespace kit {

class PopUpList : public Ctrl {
public:
    PopUpList();
    ~PopUpList() override;
    void Paint(Draw& w) override;
    void Layout() override;
    void LeftUp(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseWheel(Point p, int zdelta, dword keyflags) override;
    bool Key(dword key, int count) override;

    void Add(const Value& v) { items.push_back(v); }
    void Clear() { items.clear(); cursor = -1; }
    int GetCount() const { return int(items.size()); }
    const Value& Get(int i) const { return items[i]; }
    int GetCursor() const { return cursor; }
    void SetCursor(int i);
    // Row height in pixels; 0 (the default) follows the standard font.
    void SetLineCy(int cy) { linecy = cy; Refresh(); }
    int GetLineCy() const;
    // Paints the rows (null: the standard look). Style flags: Display::FOCUS while the list
    // has the focus, CURSOR and SELECT on the row under the cursor.
    void SetDisplay(const Display* d) { display = d; Refresh(); }
    int GetLineAt(Point p) const;
    // Opens under (or above, when there is no room) the screen rectangle r, at most lines high.
    void PopUpUnder(Ctrl* owner, const Rect& r, int lines = 16);
    // Closes without choosing.
    void Dismiss();

    ScrollBar sb, hsb;
    Callback1<int> WhenSelect;   // the chosen index
    Callback WhenCancel;

protected:
    void HostActivated(bool active) override;

private:
    std::vector<Value> items;
    int cursor = -1;
    int linecy = 0;
    const Display* display = nullptr;
};

template <class T>
class WithDropChoice : public T {
public:
    WithDropChoice() {
        drop.AddTo(*this);
        drop.AddButton().SetMonoImage(DropArrowImage()).WhenPush = [this] { DoDrop(); };
        list.WhenSelect = [this](int i) { Select(i); };
    }
    // The drop frame dies before the field: it leaves the field's frames first.
    ~WithDropChoice() override { this->ClearFrames(); }
    // Alt+Down and F4 drop the list. While the list has rows, Up and Down take the previous or
    // next row into the field as if chosen (from the first row, or with no row matching the
    // field, Up goes to the last; after the last, or with none, Down goes to the first).
    bool Key(dword key, int count) override {
        if (key == K_ALT_DOWN || key == K_F4) {
            DoDrop();
            return true;
        }
        int n = list.GetCount();
        if (n && (key == K_UP || key == K_DOWN) && this->IsEditable() && this->IsEnabled()) {
            int i = FindValue(this->GetData());
            if (key == K_UP) i = i <= 0 ? n - 1 : i - 1;
            else i = i < 0 || i >= n - 1 ? 0 : i + 1;
            list.SetCursor(i);
            Select(i);
            return true;
        }
        return T::Key(key, count);
    }

    WithDropChoice& AddList(const Value& v) { list.Add(v); return *this; }
    void ClearList() { list.Clear(); }
    int GetCount() const { return list.GetCount(); }
    WithDropChoice& SetDropLines(int n) { droplines = n; return *this; }
    WithDropChoice& SetLineCy(int cy) { list.SetLineCy(cy); return *this; }
    WithDropChoice& SetDisplay(const Display& d) { list.SetDisplay(&d); return *this; }
    // The first row equal to v, or -1.
    int FindValue(const Value& v) const {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.Get(i) == v) return i;
        return -1;
    }
    WithDropChoice& SetMultiButtonStyle(const MultiButton::Style& s) { drop.SetStyle(s); return *this; }
    void DoDrop() {
        if (!this->IsEditable() || !this->IsEnabled()) return;
        WhenDrop();
        if (!list.GetCount()) return;
        list.SetCursor(FindValue(this->GetData()));
        list.PopUpUnder(this, this->GetScreenRect(), droplines);
    }
    bool IsDropped() const { return list.IsOpen(); }

    MultiButtonFrame drop;
    PopUpList list;
    Callback WhenDrop;     // before the list opens (fill it here)
    Callback WhenSelect;   // a choice was taken into the field

private:
    void Select(int i) {
        this->SetData(list.Get(i));
        this->SetFocus();
        WhenSelect();
        this->Action();
    }
    int droplines = 16;
};

}  // namespace kit
