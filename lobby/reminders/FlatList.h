#pragma once
// The tree control as a flat list of row controls under a hidden root, without scroll bars:
// rows wider than the list are cut at its edge, and the wheel scrolls it (a wheel over a row
// reaches the list through the kit's wheel bubbling). The bars take the skin's "ScrollBar" look
// at each layout.
#include "kit/ctrls/TreeCtrl.h"

namespace lobby {

class FlatList : public kit::TreeCtrl {
public:
    FlatList();
    void Layout() override;
};

}  // namespace lobby
