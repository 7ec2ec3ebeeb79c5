#pragma once
// The page's context menu, adapted to the mode of the control showing it: in mode 7 (game
// tabs) a link can open in a new lobby tab, in modes 5 and 7 "open in new window" is reported
// to the owner instead of opened, in every other mode the new-window entries go.
#include <functional>
#include <string>

typedef struct _WebKitContextMenu WebKitContextMenu;
typedef struct _WebKitHitTestResult WebKitHitTestResult;

namespace webview {

enum : int {
    MENU_CMD_NEWWINDOW = 2137,  // open the link in a new window
    MENU_CMD_NEWTAB = 2138,     // open the link in a new lobby tab (mode 7)
};

// Kinds of what was clicked: 0 document, 1 image, 2 editable, 4 selection, 5 link,
// 7 media, 10 scroll bar.
using MenuChoice = std::function<void(const std::string& link, int command)>;

// Kinds other than 1, 5, 7 and 8 leave the menu as it is.
void AdaptContextMenu(WebKitContextMenu* menu, int kind, const std::string& link, int mode, MenuChoice chosen);
int ContextMenuKind(WebKitHitTestResult* hit);

}  // namespace webview
