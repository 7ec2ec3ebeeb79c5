#pragma once
// The suggestions of the reminder text box: every reminder text used before that matches what is
// typed, most recent first, one row each.
#include <string>

#include "ctrls/text/MouseMonitor.h"
#include "kit/core/Vector.h"
#include "kit/ctrls/StaticText.h"
#include "kit/draw/Font.h"
#include "kit/image/Image.h"
#include "lobby/search/SearchResultList.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;
class RemindSearchList;

class RemindSearchListItem : public ctrls::MouseMonitor<kit::ParentCtrl>,
                             public sigslot::has_slots<sigslot::single_threaded> {
public:
    struct Style : kit::ChStyle<Style> {
        kit::Color textcolor;
        kit::Font font;
        kit::Image expand, retract;  // kept with the record, not drawn
    };
    static const Style& StyleDefault();

    static constexpr int kHeight = 20;

    RemindSearchListItem(const std::string& text, RemindSearchList* owner);

    void Paint(kit::Draw& w) override;
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    kit::Size GetMinSize() const override { return kit::Size(170, kHeight); }
    kit::Size GetStdSize() const override;
    void OnMouseEnter() override;

    kit::String text;
    kit::Callback1<kit::String> WhenClick;
    const Style* style;
    RemindSearchList* owner;
    int node = -1;
};

class RemindSearchList : public SearchResultList, public sigslot::has_slots<sigslot::single_threaded> {
public:
    RemindSearchList();
    ~RemindSearchList() override;

    // Up and Down move the cursor; every other key is the text box's.
    bool Key(kit::dword key, int count) override;

    // The rows again: every text of the store's history that the filter passes.
    void Rebuild();
    // No rows (WhenCleared is not run).
    void RemoveRows();
    // The cursor row's choice, as a click on it would make it.
    void ChooseCurrent();
    int GetRowCount() const { return rows.GetCount(); }
    RemindSearchListItem& GetRow(int i) { return rows[i]; }

    kit::Gate<const std::string*, const std::string*> filter;
    kit::Callback1<int> WhenCleared;   // nothing runs it here
    kit::Callback1<int> WhenRowAdded;  // with the new row's id
    kit::Callback1<kit::String> WhenChoose;
    DataManager* store = nullptr;

private:
    kit::Array<RemindSearchListItem> rows;
};

// The pop-up's height for a list of `items` tree items (the hidden root included) whose last row
// is rowHeight high: items x rowHeight - 15, kept within 80..400.
int RemindPopUpHeight(int items, int rowHeight);

}  // namespace lobby
