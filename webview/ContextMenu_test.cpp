/*
 * Checks the menu changes without showing a menu: menus are built from stock actions, passed
 * through AdaptContextMenu and read back as a list of names or numbers. One test compares the
 * entries for pairs of mode and kind; the other activates the added entries and looks at which
 * ones are enabled. Nothing here needs a page or a pointer position, because kind and link are
 * passed in directly.
 */
#include "webview/ContextMenu.h"
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>
#include <vector>

namespace webview {
namespace {

// A menu as WebKit builds it over a link.
WebKitContextMenu* LinkMenu() {
    WebKitContextMenu* menu = webkit_context_menu_new();
    for (auto a : {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
                   WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK, WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD})
        webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action(a));
    // The caller owns the menu and releases it with g_object_unref.
    return menu;
}

// Stock actions in order; custom entries as their action names.
std::vector<std::string> Entries(WebKitContextMenu* menu) {
    std::vector<std::string> out;
    for (guint i = 0; i < webkit_context_menu_get_n_items(menu); ++i) {
        WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i);
        GAction* a = webkit_context_menu_item_get_gaction(item);
        auto stock = webkit_context_menu_item_get_stock_action(item);
        // Stock entries have a GAction as well, so the action alone does not mark an entry as
        // custom; the stock value has to say so too.
        if (stock == WEBKIT_CONTEXT_MENU_ACTION_CUSTOM && a) out.push_back(g_action_get_name(a));
        else out.push_back(std::to_string(int(stock)));
    }
    return out;
}

// Finds an entry's action by name. The pointer belongs to the menu and must not be used after the
// menu is released; null when no entry has that name.
GAction* Custom(WebKitContextMenu* menu, const char* name) {
    for (guint i = 0; i < webkit_context_menu_get_n_items(menu); ++i) {
        GAction* a = webkit_context_menu_item_get_gaction(webkit_context_menu_get_item_at_position(menu, i));
        if (a && std::string(g_action_get_name(a)) == name) return a;
    }
    return nullptr;
}

TEST(ContextMenu, AdaptsToTheMode) {
    const std::string open = std::to_string(int(WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK));
    const std::string newWin = std::to_string(int(WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW));
    const std::string save = std::to_string(int(WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK));
    const std::string copy = std::to_string(int(WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD));
    // The expected entries are in menu order, so a replacement in the wrong place fails as well as
    // a missing one. Modes 1 and 3 stand for those that drop the new-window entry.
    struct Case {
        int mode, kind;
        std::vector<std::string> entries;
    } cases[] = {
        {1, 5, {open, save, copy}},
        {3, 5, {open, save, copy}},
        {5, 5, {open, "tlb-new-window", save, copy}},
        {7, 5, {open, "tlb-new-tab", "tlb-new-window", save, copy}},
        {7, 0, {open, newWin, save, copy}},  // over the document: untouched
        {1, 4, {open, newWin, save, copy}},  // over a selection: untouched
    };
    for (const Case& c : cases) {
        WebKitContextMenu* menu = LinkMenu();
        // An empty callback is allowed, as no entry is activated here.
        AdaptContextMenu(menu, c.kind, "http://l/", c.mode, nullptr);
        EXPECT_EQ(Entries(menu), c.entries) << "mode " << c.mode << " kind " << c.kind;
        g_object_unref(menu);
    }
}

TEST(ContextMenu, ReportingEntriesTellTheLinkOnceAndAreOffWithoutOne) {
    std::vector<std::pair<std::string, int>> chosen;
    WebKitContextMenu* menu = LinkMenu();
    AdaptContextMenu(menu, 5, "http://l/", 7, [&](const std::string& l, int cmd) { chosen.emplace_back(l, cmd); });
    // Activating the GAction stands for the user's click and runs the callback synchronously, so
    // chosen can be compared right after.
    g_action_activate(Custom(menu, "tlb-new-tab"), nullptr);
    g_action_activate(Custom(menu, "tlb-new-window"), nullptr);
    EXPECT_EQ(chosen, (std::vector<std::pair<std::string, int>>{{"http://l/", MENU_CMD_NEWTAB},
                                                                 {"http://l/", MENU_CMD_NEWWINDOW}}));
    g_object_unref(menu);

    // An image outside any link: the first three entries are off, the rest stay on.
    menu = webkit_context_menu_new();
    for (auto a : {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW, WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
                   WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD})
        webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action(a));
    // Mode 7 keeps the stock entry for the image's new window, since just the link entry is
    // replaced. The new tab entry goes to position 1, which makes five entries out of four.
    AdaptContextMenu(menu, 1, "", 7, nullptr);
    std::vector<bool> enabled;
    for (guint i = 0; i < webkit_context_menu_get_n_items(menu); ++i)
        enabled.push_back(g_action_get_enabled(webkit_context_menu_item_get_gaction(webkit_context_menu_get_item_at_position(menu, i))));
    // In order: image in new window, new tab, download, copy image, copy address. The limit of
    // three counts after the insertion, so download is off and both copy entries stay on.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true, true}));
    ASSERT_NE(Custom(menu, "tlb-new-tab"), nullptr);
    EXPECT_FALSE(g_action_get_enabled(Custom(menu, "tlb-new-tab")));
    g_object_unref(menu);
}

}  // namespace
}  // namespace webview
