/*
 * Edits WebKit's ready-made menu in place before it is shown. ContextMenuKind reduces the hit test
 * to one number, and AdaptContextMenu uses that number and the mode to remove, replace or add
 * entries. Entries it makes itself carry a copy of the link and the callback, so they still work
 * after the call has returned.
 */
#include "webview/ContextMenu.h"
#include <webkit2/webkit2.h>

namespace webview {

namespace {
constexpr const char* kNewTabLabel = "在游戏大厅新选项卡中打开(_W)";
constexpr const char* kNewWindowLabel = "Open Link in New _Window";

// What an entry needs when it is activated, long after AdaptContextMenu has returned. One is
// allocated for each entry and deleted by the closure's destroy notify.
struct Choice {
    std::string link;
    int command;
    MenuChoice chosen;
};

WebKitContextMenuItem* ReportingItem(const char* name, const char* label, const std::string& link, int command,
                                     const MenuChoice& chosen, bool enabled) {
    GSimpleAction* action = g_simple_action_new(name, nullptr);
    g_simple_action_set_enabled(action, enabled);
    g_signal_connect_data(action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, Choice* c) {
                              if (c->chosen) c->chosen(c->link, c->command);
                          }),
                          new Choice{link, command, chosen},
                          [](gpointer p, GClosure*) { delete static_cast<Choice*>(p); }, GConnectFlags(0));
    WebKitContextMenuItem* item = webkit_context_menu_item_new_from_gaction(G_ACTION(action), label, nullptr);
    // The item keeps its own reference to the action; this drops the one from g_simple_action_new.
    g_object_unref(action);
    return item;
}

bool OpensNewWindow(WebKitContextMenuAction a) {
    return a == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW ||
           a == WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW ||
           a == WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW ||
           a == WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW ||
           a == WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW;
}
// Turns an entry off through both of its action objects, since an item may be drawn from either.
void Disable(WebKitContextMenuItem* item) {
    if (GAction* a = webkit_context_menu_item_get_gaction(item); a && G_IS_SIMPLE_ACTION(a))
        g_simple_action_set_enabled(G_SIMPLE_ACTION(a), FALSE);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS  // the menu WebKit shows on GTK 3 is built from these
    if (GtkAction* a = webkit_context_menu_item_get_action(item)) gtk_action_set_sensitive(a, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}
}  // namespace

void AdaptContextMenu(WebKitContextMenu* menu, int kind, const std::string& link, int mode, MenuChoice chosen) {
    // ContextMenuKind itself never answers 8; that kind can come only from another caller.
    if (kind != 1 && kind != 5 && kind != 7 && kind != 8) return;
    bool report = mode == 5 || mode == 7;
    // i moves on only past an entry that stays. After a plain removal the next entry has slid into
    // position i and must be looked at too.
    for (guint i = 0; i < webkit_context_menu_get_n_items(menu);) {
        WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i);
        WebKitContextMenuAction a = webkit_context_menu_item_get_stock_action(item);
        if (report && a == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW) {
            webkit_context_menu_remove(menu, item);
            // Put back at the same position, then stepped over. In modes 5 and 7 the image, frame,
            // video and audio entries for new windows stay as they are.
            webkit_context_menu_insert(
                menu, ReportingItem("tlb-new-window", kNewWindowLabel, link, MENU_CMD_NEWWINDOW, chosen, !link.empty()),
                gint(i));
            ++i;
        } else if (!report && OpensNewWindow(a)) {
            webkit_context_menu_remove(menu, item);
        } else {
            ++i;
        }
    }
    if (mode == 7) {
        // Second place, after the loop has finished: open, new window, save, copy becomes open,
        // new tab, new window, save, copy.
        webkit_context_menu_insert(
            menu, ReportingItem("tlb-new-tab", kNewTabLabel, link, MENU_CMD_NEWTAB, chosen, !link.empty()), 1);
        // Without a link under the pointer the first three entries are off, the new one among them.
        if (link.empty())
            for (guint i = 0; i < 3 && i < webkit_context_menu_get_n_items(menu); ++i)
                Disable(webkit_context_menu_get_item_at_position(menu, i));
    }
}

// The first match wins, so the order is the precedence: an image inside a link is a link (5), and
// selected text in an input field is a selection (4), not editable (2).
int ContextMenuKind(WebKitHitTestResult* hit) {
    if (webkit_hit_test_result_context_is_link(hit)) return 5;
    if (webkit_hit_test_result_context_is_image(hit)) return 1;
    if (webkit_hit_test_result_context_is_media(hit)) return 7;
    if (webkit_hit_test_result_context_is_scrollbar(hit)) return 10;
    if (webkit_hit_test_result_context_is_selection(hit)) return 4;
    if (webkit_hit_test_result_context_is_editable(hit)) return 2;
    return 0;
}

}  // namespace webview
