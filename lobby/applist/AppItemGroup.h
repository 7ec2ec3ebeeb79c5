#pragma once
// A group row of the game tree: the expand picture, the name (bold at the top level), the
// game count when positive and, for "热门推荐", the hot badge. Every mouse event goes to the
// tree, which keeps the cursor and opens and closes the group.
#include <string>

#include "kit/core/Color.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/draw/Font.h"
#include "lobby/applist/AppTree.h"

namespace lobby {

class AppList;

class AppItemGroup : public kit::Ctrl {
public:
    struct Style : kit::ChStyle<Style> {
        kit::Color ink;  // the name's colour
        kit::Font font;  // the face and height; bold is chosen by level when painting
    };
    static const Style& StyleDefault();

    explicit AppItemGroup(AppList* owner = nullptr, std::string name = {});

    void Paint(kit::Draw& w) override;
    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void MouseLeave() override;
    kit::Size GetStdSize() const override;

    int node = -1;
    std::string name;
    int count = 0;
    bool isHot = false;
    const Style* style;
    AppList* owner;
    int textX = 0;

    GroupPath path;        // the group's place in the catalogue
    bool pending = false;  // its games are added when it is first opened
    bool loading = false;  // an open has asked for its games, which are on their way

private:
    int Level() const;
};

}  // namespace lobby
