#include "lobby/stat/StatEvents.h"

namespace lobby {

const StatEvent kStatEvents[] = {
    {"login", "200001"},
    {"muclogin", "200002"},
    {"logout", "200003"},
    {"open_app", "200004"},
    {"app_timer", "200005"},
    {"download_game_list", "200006"},
    {"download_game_list_time", "200007"},
    {"search_key", "200008"},
    {"push_add_frient", "200009"},
    {"request_frient_list", "200010"},
    {"send_add_friend_request", "200011"},
    {"request_frient_list_failed", "200012"},
    {"push_mute", "200013"},
    {"onlinetime", "200014"},
    {"login_error", "200015"},
    {"page_refresh", "200016"},
    {"full_size", "200017"},
    {"game_timer", "200018"},
    {"user_report", "200019"},
    {"relogin_authcode_error", "200020"},
    {"relogin", "200021"},
    {"tab_pop", "200022"},
    {"tab_restore", "200023"},
    {"page_home", "200024"},
    {"page_back", "200025"},
    {"page_forward", "200026"},
    {"tab_drag", "200027"},
    {"ctdown", "200501"},
    {"cterror", "200502"},
    {"tab_fix", "200601"},
    {"wnd_fix", "200602"},
    {"wnd_downflash", "200603"},
    {"wnd_fix_failed", "200604"},
    {"tab_shortcut", "200605"},
    {"tab_shortcut_failed", "200606"},
};
const size_t kStatEventCount = sizeof kStatEvents / sizeof kStatEvents[0];

std::string StatEventCode(std::string_view name) {
    for (const StatEvent& e : kStatEvents)
        if (name == e.name) return e.code;
    return "0";
}

}  // namespace lobby
