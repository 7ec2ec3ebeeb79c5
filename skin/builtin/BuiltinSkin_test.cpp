// The built-in skin checked as a whole: its nodes, the pictures it names, the nodes the windows
// bind and the values they read, and pictures that fit the controls that show them.
#include <gtest/gtest.h>
#include <cstdio>
#include <set>
#include <boost/property_tree/ptree.hpp>
#include "kit/draw/ChPaint.h"
#include "kit/image/Iml.h"
#include "skin/builtin/BuiltinPictures.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/builtin/SkinMerge.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"
#include "skin/styles/KitStyles.h"
#include "skin/values/ValueTypes.h"

namespace {

using skin::GetSkinLoader;

class BuiltinSkin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
    }
    skin::SkinDataLoader& L() { return *GetSkinLoader(); }
};

// The top-level nodes of the built-in skin, in their order.
const char* const kTopNodes[] = {
    "Layout", "Text", "Link", "Button", "NcCtrlBase", "NcWindow", "EditField", "ScrollBar", "ScrollBarH", "ToolBar",
    "Menu", "main_head_menu", "TabCtrl", "MultiButton", "Option", "Switch", "Splitter", "TabsCtrl", "PagingCtrl",
    "leftlist_frame", "Browser_button", "Browser_bigbutton", "loginspec_button", "fastreg_button", "ColorMenu",
    "ColorMark", "ColorMark-nocolorize", "window_prompt", "prompt_button", "window_background", "window_app",
    "dndsnapshotwnd", "window_registration", "window_tabpop", "top_frame_left", "top_frame_middle",
    "top_frame_right", "left_toggle_frame", "left_app_frame", "spliter", "scroll_topbtn", "app_bg", "main_lists",
    "main_showtoggle", "main_hidetoggle", "start_game", "main_tabs", "main_tabs_hide_applist",
    "main_tabs_show_applist", "main_browser", "browser_back", "browser_forward", "browser_fitonscreen",
    "browser_bosskey", "browser_hook", "browser_reload", "browser_exit", "browser_changeuser", "browser_feedback",
    "browser_home", "browser_normal", "browser_iectrl", "tab_close", "window_config", "cfgwnd_button",
    "cfgwnd_login_button", "cfgwnd_ok_button", "tab_item_button", "cfgwnd_authok_button",
    "cfgwnd_configwndapply_button", "config_tabs", "window_tipclose", "main_colorizingbtn", "app_refresh_btn",
    "applist_hastime_btn", "applist_settime_btn", "settime_delete_btn", "window_settimer", "settimer_cancel",
    "settimer_mainappbutton", "settimer_maincancelbutton", "settimer_mainaddbutton", "window_tip", "tip_button",
    "window_login", "authcodewnd", "window_updateprompt", "login_deleteuser", "login_button",
    "registration_button", "loginwithoutiden_button", "login_namebox", "xx_login_namebox", "window_outoftime",
    "appitemlink", "appitemlinkex", "linktype", "timejoin_button", "prev_button", "next_button",
    "window_viewtimer", "viewtimer_okbutton", "viewtimer_clearbutton", "viewtimer_view", "header_main_drop_menu",
    "header_sub_drop_menu", "login_deleteaccount", "addacc_close", "OptionEx", "addacc_border", "multiacc_bigon",
    "multiacc_bigleave", "multiacc_smallon", "multiacc_smallleave", "login_logo", "feed_back_btn", "topmenu_btn",
    "search_window", "tree_expand_l1", "tree_retract_l1", "tree_expand_l2", "tree_retract_l2", "tree_hot",
    "tree_selected", "waiting1", "waiting2", "waiting3", "waiting4", "waiting5", "waiting6", "waiting7",
    "waiting8", "waiting9", "waiting10", "waiting11", "waiting12", "app_search_btn_noinput",
    "app_search_btn_input", "app_close_btn", "bwr_home", "bwr_back", "bwr_forward", "bwr_reload", "bwr_fiton",
    "bwr_to_pop", "bwr_to_restore", "bwr_soundon", "bwr_soundoff", "bwr_timer", "bwr_shortcut", "bwr_fixgame",
    "bwr_settimer_icon", "main_booskey_icon", "main_changeuser_icon", "apppanel_spliter", "toolbar_line",
    "toolbar_bg", "main_sizeicon", "search_list_selected", "app_list_selected", "app_list_mouseon",
    "menu_setting", "menu_changeuser", "menu_multiuser", "menu_help", "search_app_edit", "search_remind_edit",
    "input_edit", "window_addfriend", "addfriend_button", "window_account", "tipmessage_window", "account_switch",
    "config_Switch", "friend_button", "auth_get_check_pic_fail", "auth_wait_check_pic", "fixing_game",
    "fix_failed", "fix_succeed", "game_trouble_title", "game_warning_title", "fixgame_wnd", "fix_btn",
    "stopfix_btn", "refix_btn", "fix_game_btn", "shortcut_btn", "btn_bk", "shortcut_img", "webwnd"};

// The window nodes the lobby's windows bind (custom-frame windows).
const char* const kWindows[] = {
    "window_app", "window_login", "window_config", "window_account", "window_viewtimer", "window_updateprompt",
    "window_prompt", "window_tipclose", "window_outoftime", "window_registration", "window_settimer", "window_tip",
    "tipmessage_window", "window_addfriend", "window_tabpop", "search_window", "webwnd", "authcodewnd",
    "dndsnapshotwnd", "fixgame_wnd"};

// The push-button nodes the windows bind.
const char* const kButtons[] = {
    "cfgwnd_button", "cfgwnd_login_button", "cfgwnd_ok_button", "cfgwnd_authok_button",
    "cfgwnd_configwndapply_button", "tab_item_button", "prompt_button", "addacc_close", "login_deleteuser",
    "login_deleteaccount", "applist_hastime_btn", "applist_settime_btn", "scroll_topbtn", "viewtimer_okbutton",
    "viewtimer_clearbutton", "bwr_home", "bwr_back", "bwr_forward", "bwr_reload", "bwr_fiton", "bwr_to_pop",
    "bwr_to_restore", "bwr_soundon", "bwr_soundoff", "bwr_timer", "bwr_fixgame", "bwr_shortcut", "friend_button",
    "app_search_btn_noinput", "app_search_btn_input", "app_close_btn", "fastreg_button", "loginspec_button",
    "header_main_drop_menu", "header_sub_drop_menu", "browser_hook", "browser_changeuser", "feed_back_btn",
    "topmenu_btn", "main_hidetoggle", "main_showtoggle", "tab_close", "tip_button", "start_game",
    "settime_delete_btn", "settimer_mainaddbutton", "settimer_mainappbutton", "settimer_maincancelbutton",
    "timejoin_button", "prev_button", "next_button", "addfriend_button", "fix_btn", "stopfix_btn", "refix_btn"};

// Pictures code fetches by node name.
const char* const kNamedPictures[] = {
    "app_bg", "waiting1", "waiting6", "waiting12", "tree_expand_l1", "tree_retract_l1", "tree_expand_l2",
    "tree_retract_l2", "tree_hot", "tree_selected", "menu_setting", "menu_changeuser", "menu_multiuser",
    "menu_help", "multiacc_bigon", "multiacc_bigleave", "multiacc_smallon", "multiacc_smallleave",
    "auth_get_check_pic_fail", "auth_wait_check_pic", "fixing_game", "fix_failed", "fix_succeed",
    "game_trouble_title", "game_warning_title", "shortcut_img", "addacc_border", "login_logo",
    "search_list_selected", "app_list_selected", "app_list_mouseon", "apppanel_spliter", "main_booskey_icon",
    "main_changeuser_icon"};

kit::Image LookImage(const kit::Value& v) {
    if (v.Is<kit::Image>()) return v.To<kit::Image>();
    if (v.Is<kit::LookWith>()) return v.To<kit::LookWith>().img;
    return kit::Image();
}

void CollectValues(const boost::property_tree::ptree& node, const std::string& path,
                   std::vector<std::pair<std::string, std::string>>& out) {
    for (const auto& [key, child] : node) {
        std::string p = path.empty() ? key : path + "." + key;
        if (!child.data().empty()) out.emplace_back(p, child.data());
        CollectValues(child, p, out);
    }
}

// Normal, hot, pressed and disabled look different. Where a node shows nothing while normal (a
// frame that appears while hot, a tab that only lights up) its disabled state shows nothing
// either, and its text tells it apart.
void ExpectDistinctStates(const kit::Button::Style& s, bool bare_normal) {
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(s.look[i].IsVoid()) << "look" << i;
    EXPECT_FALSE(s.look[1] == s.look[2]) << "hot and pressed";
    EXPECT_FALSE(s.look[0] == s.look[1]) << "normal and hot";
    if (!bare_normal) {
        EXPECT_FALSE(s.look[0] == s.look[3]) << "normal and disabled";
    }
}

TEST_F(BuiltinSkin, HoldsItsTopLevelNodesInOrder) {
    std::vector<std::string> top;
    for (const auto& [key, child] : L().GetTree())
        if (key != "\xEF\xBB\xBF") top.push_back(key);
    ASSERT_EQ(top.size(), std::size(kTopNodes));
    for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i], kTopNodes[i]) << "node " << i;
}

TEST_F(BuiltinSkin, EveryPictureItNamesIsBuiltIn) {
    std::set<std::string> names;
    const kit::Iml& list = skin::SkinDefault::Iml();
    for (int i = 0; i < list.GetCount(); ++i) names.insert(list.GetId(i) + ".png");
    std::vector<std::pair<std::string, std::string>> values;
    CollectValues(L().GetTree(), "", values);
    int pictures = 0;
    for (const auto& [path, value] : values) {
        std::string name = skin::PictureNameOf(value);
        if (name.empty() || name == "loginwindow.png") continue;   // the frame default names no picture
        ++pictures;
        EXPECT_TRUE(names.count(name)) << path << " names " << value;
    }
    EXPECT_GT(pictures, 400);
}

TEST_F(BuiltinSkin, EveryListNameHasAPictureOfAPlausibleSize) {
    for (const char* list : {"SkinDefault", "AppImgs", "AccountRes", "RoundRectImgs"}) {
        kit::Iml* iml = kit::FindIml(list);
        ASSERT_TRUE(iml) << list;
        for (int i = 0; i < iml->GetCount(); ++i) {
            kit::Image img = iml->Get(i);
            kit::Size sz = img.GetSize();
            SCOPED_TRACE(std::string(list) + ":" + iml->GetId(i));
            EXPECT_TRUE(sz.cx >= 1 && sz.cy >= 1 && sz.cx <= 600 && sz.cy <= 400) << sz.cx << "x" << sz.cy;
            kit::Point hot = img.GetHotSpot(), second = img.Get2ndSpot();
            EXPECT_TRUE(hot.x >= 0 && hot.y >= 0 && hot.x < sz.cx && hot.y < sz.cy);
            EXPECT_TRUE(second.x >= 0 && second.y >= 0 && second.x < sz.cx && second.y < sz.cy);
        }
    }
    // The build drew nothing the lists do not name.
    int drawn = 0;
    skin::ForEachBuiltinPicture([&](std::string_view list, std::string_view name) {
        ++drawn;
        kit::Iml* iml = kit::FindIml(kit::String(list));
        EXPECT_TRUE(iml && iml->Find(kit::String(name)) >= 0) << list << ":" << name;
    });
    EXPECT_EQ(drawn, 334 + 37 + 14 + 2);
}

// A skin package may decode many times what the built-in skin's pictures hold.
TEST_F(BuiltinSkin, NeedsATenthOfAPackagesPixelBudgetAtMost) {
    std::int64_t pixels = 0;
    skin::ForEachBuiltinPicture([&](std::string_view list, std::string_view name) {
        kit::Size sz = skin::BuiltinPicture(list, name).GetSize();
        pixels += std::int64_t(sz.cx) * sz.cy;
    });
    std::printf("the built-in skin's pictures: %lld pixels\n", static_cast<long long>(pixels));
    EXPECT_LE(pixels * 10, skin::kSkinPixelBudget);
}

TEST_F(BuiltinSkin, WindowNodesGiveABackgroundAndCaptionButtons) {
    for (const char* w : kWindows) {
        SCOPED_TRACE(w);
        kit::Value bg, bg_nofocus;
        ASSERT_TRUE(L().TryGet<kit::Value>(std::string(w) + ".bg", bg));
        ASSERT_TRUE(L().TryGet<kit::Value>(std::string(w) + ".bg_nofocus", bg_nofocus));
        EXPECT_FALSE(LookImage(bg).IsEmpty());
        EXPECT_FALSE(LookImage(bg_nofocus).IsEmpty());
        for (const char* box : {".closebox", ".maxbox", ".restorebox", ".minbox"}) {
            std::string path = std::string(w) + box;
            const kit::Ctrl::Logc* x = L().Find<kit::Ctrl::Logc>(path + ".posx");
            ASSERT_TRUE(x) << box;
            if (x->GetA() == -100) continue;   // parked off the window
            const kit::Button::Style* s = L().Find<kit::Button::Style>(path);
            ASSERT_TRUE(s) << box;
            for (int i = 0; i < 4; ++i) EXPECT_FALSE(LookImage(s->look[i]).IsEmpty()) << box << " look" << i;
            ExpectDistinctStates(*s, false);
        }
    }
}

TEST_F(BuiltinSkin, ButtonNodesGiveEveryState) {
    const std::set<std::string> bare_normal = {"header_main_drop_menu", "tab_item_button"};
    for (const char* b : kButtons) {
        SCOPED_TRACE(b);
        const kit::Button::Style* s = L().Find<kit::Button::Style>(b);
        ASSERT_TRUE(s);
        ExpectDistinctStates(*s, bare_normal.count(b) > 0);
    }
}

TEST_F(BuiltinSkin, ControlNodesOfTheOtherKindsResolve) {
    for (const char* e : {"EditField", "input_edit", "search_app_edit", "search_remind_edit", "login_namebox"}) {
        const kit::EditField::Style* s = L().Find<kit::EditField::Style>(e);
        ASSERT_TRUE(s) << e;
        EXPECT_FALSE(LookImage(s->edge[0]).IsEmpty()) << e;
        EXPECT_EQ(s->paper, kit::Color(255, 255, 255)) << e;
    }
    const kit::MultiButton::Style* drop = L().Find<kit::MultiButton::Style>("login_namebox");
    ASSERT_TRUE(drop);
    EXPECT_TRUE(drop->usetrivial);
    EXPECT_FALSE(LookImage(drop->trivial[1]).IsEmpty());

    const kit::ScrollBar::Style* sb = L().Find<kit::ScrollBar::Style>("ScrollBar");
    ASSERT_TRUE(sb);
    EXPECT_EQ(sb->barsize, 13);
    for (const kit::Value* v : {&sb->vthumb[0], &sb->hthumb[0], &sb->vupper[0], &sb->hlower[0], &sb->up.look[0],
                                &sb->left.look[2]})
        EXPECT_FALSE(LookImage(*v).IsEmpty());

    for (const char* s : {"account_switch", "config_Switch"}) {
        const kit::Switch::Style* st = L().Find<kit::Switch::Style>(s);
        ASSERT_TRUE(st) << s;
        EXPECT_FALSE(st->pressed[0].IsEmpty());
        EXPECT_FALSE(st->unpressed[1] == st->pressed[1]);
    }
    for (const char* r : {"top_frame_left", "top_frame_middle", "top_frame_right", "left_app_frame"}) {
        kit::Value bg;
        ASSERT_TRUE(L().TryGet<kit::Value>(std::string(r) + ".Background", bg)) << r;
        EXPECT_FALSE(LookImage(bg).IsEmpty()) << r;
    }
    for (const char* o : {"Option", "OptionEx"})
        for (const char* key : {".unselected0", ".selected0", ".selected1"})
            EXPECT_TRUE(L().Find<kit::Image>(std::string(o) + key)) << o << key;
    for (const char* t : {"config_tabs", "main_tabs_show_applist", "main_tabs_hide_applist", "TabsCtrl"})
        for (const char* key : {".normal", ".selected", ".prev", ".next"}) {
            const kit::Button::Style* s = L().Find<kit::Button::Style>(std::string(t) + key);
            ASSERT_TRUE(s) << t << key;
            EXPECT_FALSE(LookImage(s->look[0]).IsEmpty()) << t << key;
        }
    EXPECT_TRUE(L().Find<kit::Color>("appitemlink.normal"));
    for (const char* p : kNamedPictures) {
        const kit::Image* img = L().Find<kit::Image>(p);
        EXPECT_TRUE(img && !img->IsEmpty()) << p;
    }
}

TEST_F(BuiltinSkin, KeepsTheQuirksItIsKnownBy) {
    // "[0, 0]" breaks at the blank: the position comes through the reference instead.
    const kit::Ctrl::LogPos* logo = L().Find<kit::Ctrl::LogPos>("window_app.logo_pos");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->x.GetA(), -100);
    EXPECT_EQ(logo->y.GetA(), -100);
    EXPECT_EQ(L().GetValue("window_app.logo_pos"), "[0,");
    // Of two same-named children the first counts.
    const bool* drag = L().Find<bool>("main_head_menu.can_drag");
    ASSERT_TRUE(drag);
    EXPECT_FALSE(*drag);
    const kit::Ctrl::Logc* parked = L().Find<kit::Ctrl::Logc>("window_prompt.maxbox.posx");
    ASSERT_TRUE(parked);
    EXPECT_EQ(parked->GetAlign(), 2);
    EXPECT_EQ(parked->GetA(), -100);
    // The font block's "height" is not a font key; "Bold" is.
    const kit::Font* font = L().Find<kit::Font>("NcWindow.font");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->IsBold());
    for (const char* n : {"scroll_topbtn", "feed_back_btn", "topmenu_btn", "search_window", "search_app_edit", "appitemlink"})
        EXPECT_EQ(L().GetValue(std::string(n) + ".nocolorize-item"), "true") << n;
    EXPECT_FALSE(L().HasKey("ColorFace"));
    EXPECT_FALSE(L().HasKey("ScrollBarV"));
}

// A nine-part picture must leave a centre at the size its control has, and a picture without
// hot spots is shown at its own size (glyphs are never stretched).
bool FitsAt(const kit::Image& img, kit::Size sz, std::string& why) {
    kit::Rect centre = kit::NinePartCentre(img);
    kit::Size isz = img.GetSize();
    bool sliced = img.GetHotSpot() != kit::Point(0, 0) || img.Get2ndSpot() != kit::Point(0, 0);
    if (!sliced) {
        why = "unsliced " + std::to_string(isz.cx) + "x" + std::to_string(isz.cy);
        return isz == sz;
    }
    int fixed_x = centre.left + isz.cx - centre.right, fixed_y = centre.top + isz.cy - centre.bottom;
    why = "corners " + std::to_string(fixed_x) + "x" + std::to_string(fixed_y);
    return fixed_x < sz.cx && fixed_y < sz.cy;
}

TEST_F(BuiltinSkin, PicturesFitTheControlsThatShowThem) {
    struct Case {
        const char* path;   // a look, or a window background
        int cx, cy;         // the size the windows give the control
    };
    const Case cases[] = {
        {"bwr_home.look0", 27, 27}, {"bwr_to_pop.look1", 27, 27}, {"bwr_soundoff.look2", 27, 27},
        {"friend_button.look0", 117, 27}, {"tab_close.look1", 9, 9}, {"login_deleteuser.look0", 10, 10},
        {"addacc_close.look0", 25, 18}, {"settime_delete_btn.look0", 8, 8}, {"cfgwnd_login_button.look0", 79, 27},
        {"cfgwnd_login_button.look3", 79, 27}, {"cfgwnd_button.look0", 75, 20}, {"cfgwnd_button.look0", 69, 22},
        {"cfgwnd_authok_button.look3", 84, 27}, {"settimer_mainaddbutton.look3", 82, 20},
        {"timejoin_button.look0", 70, 23}, {"prev_button.look0", 5, 11}, {"next_button.look1", 5, 11},
        {"tip_button.look0", 95, 27}, {"start_game.look0", 182, 52}, {"fix_btn.look0", 112, 34},
        {"app_search_btn_noinput.look0", 28, 26}, {"app_close_btn.look0", 26, 26}, {"feed_back_btn.look0", 34, 29},
        {"topmenu_btn.look1", 34, 29}, {"browser_hook.look0", 86, 29}, {"browser_changeuser.look0", 88, 29},
        {"header_main_drop_menu.look1", 42, 40}, {"header_sub_drop_menu.look0", 11, 40},
        {"main_hidetoggle.look0", 10, 79}, {"main_showtoggle.look0", 10, 79}, {"scroll_topbtn.look0", 13, 15},
        {"fastreg_button.look0", 65, 29}, {"loginspec_button.look0", 46, 29}, {"prompt_button.look0", 72, 24},
        {"window_app.closebox.look0", 40, 29}, {"window_app.minbox.look0", 34, 29},
        {"window_login.closebox.look1", 28, 22}, {"window_outoftime.closebox.look0", 22, 18},
        {"window_config.closebox.look2", 28, 22}, {"config_tabs.normal.look0", 104, 32},
        {"main_tabs.normal.look0", 120, 30}, {"main_tabs.prev.look0", 16, 15}, {"TabsCtrl.normal.look0", 100, 30},
        {"TabsCtrl.prev.look1", 16, 15}, {"search_app_edit.edge0", 204, 26}, {"EditField.edge2", 50, 20},
        {"ScrollBar.vthumb0", 13, 20}, {"ScrollBar.up.look0", 13, 13}, {"login_namebox.trivial1", 20, 22},
        {"window_app.bg", 800, 500}, {"window_login.bg", 358, 248}, {"authcodewnd.bg", 352, 222},
        {"window_account.bg", 333, 232}, {"window_outoftime.bg", 211, 120}, {"window_registration.bg", 635, 559},
        {"window_tip.bg", 342, 166}, {"dndsnapshotwnd.bg", 358, 248}, {"window_tabpop.bg", 468, 278},
        {"search_window.bg", 204, 24}, {"window_settimer.bg", 360, 310}, {"tipmessage_window.bg", 330, 140},
        {"window_config.bg", 440, 330}, {"fixgame_wnd.bg", 420, 300}, {"Menu.item", 120, 21},
        {"Menu.popupframe", 100, 40}, {"app_list_selected", 200, 23}, {"search_list_selected", 170, 20},
    };
    for (const Case& c : cases) {
        kit::Value look;
        ASSERT_TRUE(L().TryGet<kit::Value>(c.path, look)) << c.path;
        kit::Image img = LookImage(look);
        ASSERT_FALSE(img.IsEmpty()) << c.path;
        std::string why;
        EXPECT_TRUE(FitsAt(img, kit::Size(c.cx, c.cy), why)) << c.path << " at " << c.cx << "x" << c.cy << ": " << why;
    }
}

}  // namespace
