// Name tables of the compiled-in image lists, in index order.
#include "skin/loader/ImageNames.h"

namespace skin {

// A name's position is its picture index: MakeList copies the table in this order, and the picture
// source is asked by index. A name put in the middle shifts every later one, so the source has to
// follow the same order. The order is not numeric: "waiting1" is followed by "waiting10",
// "waiting11" and "waiting12", and only then by "waiting2", so frames must be looked up by name
// and not by adding to the index of the first. Likewise "sb_up3" stands before "sb1". Names carry
// no ".png"; LoadPicture cuts that off before it searches.
const char* const kSkinDefaultNames[] = {
    "account_info", "addacc_border", "addacc_close1", "addacc_close2", "addacc_close3",
    "addaccountbg", "addfriend_button1", "addfriend_button2", "addfriend_button3",
    "addfriend_button4", "addfriend_window", "addfriendclose1", "addfriendclose2",
    "addfriendclose3", "app_close_btn1", "app_close_btn2", "app_close_btn3", "app_list_mouseon",
    "app_list_selected", "app_refresh_btn1", "app_refresh_btn2", "app_refresh_btn3",
    "app_search_btn1", "app_search_btn2", "app_search_btn3", "appbg", "appnamebg",
    "auth_get_check_pic_fail", "auth_wait_check_pic", "bigbtn1", "bigbtn2", "bigbtn3", "btn1",
    "btn2", "btn3", "btn_bk1", "btn_bk2", "btn_bk3", "btn_bk4", "btn_fix1", "btn_fix2", "btn_fix3",
    "btn_refix1", "btn_refix2", "btn_refix3", "btn_settimer1", "btn_settimer2", "btn_settimer3",
    "btn_settimer4", "btn_stopfix1", "btn_stopfix2", "btn_stopfix3", "buttonbg", "bwr_back1",
    "bwr_back2", "bwr_back3", "bwr_back4", "bwr_fiton1", "bwr_fiton2", "bwr_fiton3", "bwr_fixgame1",
    "bwr_fixgame2", "bwr_fixgame3", "bwr_forward1", "bwr_forward2", "bwr_forward3", "bwr_forward4",
    "bwr_home1", "bwr_home2", "bwr_home3", "bwr_home4", "bwr_pop1", "bwr_pop2", "bwr_pop3",
    "bwr_pop4", "bwr_reload1", "bwr_reload2", "bwr_reload3", "bwr_restore1", "bwr_restore2",
    "bwr_restore3", "bwr_shortcut1", "bwr_shortcut2", "bwr_shortcut3", "bwr_soundoff1",
    "bwr_soundoff2", "bwr_soundoff3", "bwr_soundon1", "bwr_soundon2", "bwr_soundon3", "bwr_timer1",
    "bwr_timer2", "bwr_timer3", "close1", "close2", "close3", "close_btn_red1", "close_btn_red2",
    "close_btn_red3", "closetip_window", "commonbtn1", "commonbtn2", "commonbtn3", "config_window",
    "confwnd_button1", "confwnd_button2", "confwnd_button3", "confwnd_button4",
    "confwnd_login_button4", "confwnd_tab_button1", "confwnd_tab_button2", "confwnd_tab_button3",
    "delacc_1", "delacc_2", "dndsnapshotwnd", "down1", "down2", "down3", "down4", "ef_edge1",
    "ef_edge2", "expand_l1", "expand_l2", "fastreg1", "fastreg2", "fastreg3",
    "feedback_default_btn", "feedback_invalid_btn", "feedback_pressed_btn", "feedback_slip_btn",
    "fix_failed", "fix_succeed", "fixgame_bk", "fixing_game", "game_trouble_title",
    "game_warning_title", "hastime_btn", "header_main_btn", "header_sub_btn", "leftpanel",
    "list_hide_btn1", "list_hide_btn2", "list_hide_btn3", "list_show_btn1", "list_show_btn2",
    "list_show_btn3", "login_window", "loginclose1", "loginclose2", "loginclose3", "loginlogo",
    "logo", "logo_settimer", "logo_small", "logobutton1", "logobutton2", "logobutton3", "logspec1",
    "logspec2", "logspec3", "main_bosskey_icon", "main_changeuser_icon", "main_feedback1",
    "main_feedback2", "main_feedback3", "main_sizeicon", "main_sys_close1", "main_sys_close2",
    "main_sys_close3", "main_sys_max1", "main_sys_max2", "main_sys_max3", "main_sys_min1",
    "main_sys_min2", "main_sys_min3", "main_sys_restore1", "main_sys_restore2", "main_sys_restore3",
    "main_tabs_btn1", "main_tabs_btn2", "main_tabs_btn3", "main_tabs_btn_sel", "main_tabs_left1",
    "main_tabs_left2", "main_tabs_left3", "main_tabs_right1", "main_tabs_right2",
    "main_tabs_right3", "main_topmenu1", "main_topmenu2", "main_topmenu3", "menu",
    "menu_changeuser", "menu_help", "menu_multiuser", "menu_setting", "menubar_body",
    "menubar_frame", "menubar_item", "multiacc_bigleave", "multiacc_bigon", "multiacc_smallleave",
    "multiacc_smallon", "myapp_btn1", "myapp_btn2", "myapp_btn3", "next_btn_1", "next_btn_2",
    "next_btn_3", "nexttab0", "nexttab1", "nexttab2", "nexttab3", "option2_noselected",
    "option2_selected1", "option2_selected2", "option_selected1", "option_selected2",
    "option_selected3", "option_selected4", "option_unselected1", "option_unselected2",
    "option_unselected3", "option_unselected4", "outoftime_window", "panel_spliter", "prev_btn_1",
    "prev_btn_2", "prev_btn_3", "prevtab0", "prevtab1", "prevtab2", "prevtab3", "prompt_window",
    "registerwnd", "registration1", "registration2", "registration3", "retract_l1", "retract_l2",
    "sb_bg", "sb_bgh", "sb_dn1", "sb_dn2", "sb_dn3", "sb_left1", "sb_left2", "sb_left3",
    "sb_right1", "sb_right2", "sb_right3", "sb_up1", "sb_up2", "sb_up3", "sb1", "sb2", "sb3",
    "sbh1", "sbh2", "sbh3", "scroll_top1", "scroll_top2", "scroll_top3", "search_app_edge1",
    "search_app_edge2", "search_app_edge3", "search_app_edge4", "search_list_selected",
    "search_wndbd", "search_wndbd1", "settime_btn", "settime_cancel1", "settime_cancel2",
    "settime_cancel3", "settime_window", "shortcut_img", "soundoff", "soundon", "spliter",
    "startgame1", "startgame2", "startgame3", "switch1", "switch2", "switch3", "switch4", "t",
    "tab1", "tab2", "tab_sel_1", "tab_sel_2", "timejoin1", "timejoin2", "timejoin3", "tip_window",
    "tipclose1", "tipclose2", "tipclose3", "tipmessage_window", "toolbar", "toolbar1", "toolbar2",
    "toolbar3", "toolbar_line", "updateprompt", "view_timer", "waiting1", "waiting10", "waiting11",
    "waiting12", "waiting2", "waiting3", "waiting4", "waiting5", "waiting6", "waiting7", "waiting8",
    "waiting9", "wclose1", "wclose2", "wclose3", "web_wnd", "window_app", "window_background",
    "window_pop", "wmax1", "wmax2", "wmax3", "wmin1", "wmin2", "wmin3", "wrestore1", "wrestore2",
    "wrestore3",
};

// The accessors of AppImgs use fixed indices into this table: addfriend() is 4, warn() 19, feed3()
// 24 and navigateprogress() 33. Moving a name means changing its accessor too, since nothing ties
// the two at compile time. The feed pictures run 2, 1, 3, 0 at indices 22 to 25, so the digit is
// no offset. New names are best added at the end.
const char* const kAppImgsNames[] = {
    "portrait_main", "grouphot", "minhook", "settimetip2", "addfriend", "settimetip1", "big_logo",
    "soundoff", "soundon", "fiton", "settimers", "refresh", "changeuser", "pre", "outofdateapps",
    "bosskey", "back", "tabico_app", "tipedit", "warn", "information", "empty16", "feed2", "feed1",
    "feed3", "feed0", "menu", "main_icon32", "tlgame_icon", "tllogo", "main_icon16",
    "main_icon16_gray", "feedback", "navigateprogress", "home", "check_error", "check_success",
};

// The "confwnd_button" pictures run downwards here, from 4 at index 1 to 1 at index 4, while the
// same names run upwards in the SkinDefault table. "warn" is also in two lists, at 13 here and at
// 19 in AppImgs. An id is therefore unique only together with its list name, as in "AppImgs:warn".
const char* const kAccountResNames[] = {
    "guide_pic", "confwnd_button4", "confwnd_button3", "confwnd_button2", "confwnd_button1",
    "icon_basic", "icon_sound", "icon_notify", "icon_feed", "icon_network", "label_image", "config",
    "sound", "warn",
};

// RoundRectImgs::r30() and r50() fetch indices 0 and 1, so swapping the two names would leave each
// accessor returning the picture registered under the other name.
const char* const kRoundRectImgsNames[] = {
    "r30", "r50",
};

// The count must agree with the bound in the header, so adding a name means changing the table,
// the header and this number together. Only the count is checked: two swapped names still compile
// and shift pictures.
static_assert(std::size(kSkinDefaultNames) == 334);
// With 37 names the valid indices are 0 to 36; the highest one an accessor uses is 33.
static_assert(std::size(kAppImgsNames) == 37);
// The two-entry mask table is held to its size by the header alone, because a definition with
// another bound than its declaration does not compile.
static_assert(std::size(kAccountResNames) == 14);

}  // namespace skin
