// The lobby's controls bound to the nodes its windows use, on the built-in skin, shown on a
// real display: window faces, caption buttons, the main window's tab strip and tool bar, the
// login panel and the settings tabs. The picture is written beside the build
// (skin_builtin_window.png) for a person to look at.
#include <gtest/gtest.h>
// The display helpers before kit's headers: their X11 Display must not meet kit::Display.
#include "tests/support/XDisplay.h"
#include <memory>
#include <vector>
#include "ctrls/account/AccountSelCtrl.h"
#include "ctrls/config/skin/ConfigSkin.h"
#include "ctrls/frameanim/AnimationCtrl.h"
#include "ctrls/tabs/skin/TabsSkin.h"
#include "ctrls/text/skin/TextSkin.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/draw/ChPaint.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/PNGEncoder.h"
#include "skin/binding/SkinBinding.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"

namespace {

using kit::Color;
using kit::Point;
using kit::Rect;
using namespace kit::test;
using skin::GetSkinLoader;

// A window's face drawn from its node: the background and the caption.
class Face : public kit::Ctrl {
public:
    // The node is stored without a trailing dot, because Paint appends the entry names itself.
    Face(std::string node, kit::String caption) : node(std::move(node)), caption(std::move(caption)) {}
    // Looks the entries up at each paint instead of storing them, so a face shows what the loader
    // holds at that moment. For the node "window_login" the background comes from
    // "window_login.bg".
    void Paint(kit::Draw& w) override {
        kit::Value bg;
        GetSkinLoader()->TryGet<kit::Value>(node + ".bg", bg);
        kit::ChPaint(w, Rect(GetSize()), bg);
        const kit::Font* f = GetSkinLoader()->Find<kit::Font>(node + ".font");
        const kit::Color* ink = GetSkinLoader()->Find<kit::Color>(node + ".title_color");
        const kit::Ctrl::LogPos* pos = GetSkinLoader()->Find<kit::Ctrl::LogPos>(node + ".title_pos");
        // The caption needs font, colour and position together; with one of them absent the face
        // shows its background alone. The position is read as a plain offset from the top left
        // corner, through the A values of its two axes.
        if (f && ink && pos) w.DrawText(pos->x.GetA(), pos->y.GetA(), caption, *f, *ink);
    }
    std::string node;
    kit::String caption;
};

// A named picture of the skin over the control.
class Picture : public kit::Ctrl {
public:
    explicit Picture(std::string path) : path(std::move(path)) { Transparent(); }
    // A path that names no value paints nothing, so a picture absent from the skin shows as a gap
    // in the saved shot and does not stop the test.
    void Paint(kit::Draw& w) override {
        kit::Value v;
        if (GetSkinLoader()->TryGet<kit::Value>(path, v)) kit::ChPaint(w, Rect(GetSize()), v);
    }
    std::string path;
};

// Makes the test's controls and owns them until the test ends. Bound, Button and Window all go
// through Make, so each control ends up in the same store. The test declares its Screen after the
// top window and the backdrop, so the controls are destroyed while those two still exist.
class Screen {
public:
    template <class T, class... A>
    T& Make(kit::Ctrl& parent, Rect r, A&&... args) {
        // The returned reference survives the push_back: the vector takes over the pointer, and
        // when it grows it moves pointers, not controls.
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        parent.Add(ref);
        ref.SetRect(r);
        keep.push_back(std::move(c));
        return ref;
    }
    template <class T>
    T& Bound(kit::Ctrl& parent, const std::string& node, Rect r) {
        // T needs a default constructor, since Make gets no arguments for it. The node is bound
        // after the rectangle is set, so whatever the binding sets comes last.
        T& c = Make<T>(parent, r);
        skin::BindSkin<T>(c, node);
        return c;
    }
    kit::Button& Button(kit::Ctrl& parent, const std::string& node, const char* label, Rect r) {
        kit::Button& b = Bound<kit::Button>(parent, node, r);
        // A null label keeps the text the button has after binding; any other label is set after
        // the binding and replaces it.
        if (label) b.SetLabel(label);
        return b;
    }
    Face& Window(kit::Ctrl& parent, const std::string& node, const char* caption, Rect r) {
        Face& f = Make<Face>(parent, r, node, caption);
        // Each box name is appended to the window's node, giving for example
        // "window_login.closebox". The 1 by 1 rectangle is a placeholder, and the boxes rely on
        // their binding for a real place.
        for (const char* box : {".closebox", ".maxbox", ".minbox"})
            Bound<kit::Button>(f, node + box, Rect(0, 0, 1, 1));
        return f;
    }
    std::vector<std::unique_ptr<kit::Ctrl>> keep;
};

TEST(BuiltinSkinWindow, TheLobbysControlsShowTheBuiltInSkin) {
    SKIP_WITHOUT_DISPLAY();
    XDisplay x;
    // The skin is loaded before the controls are made, because the bindings and the direct Find
    // calls below read its nodes while the window is being built.
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    kit::TopWindow win;
    win.SetRect(40, 40, 1190, 720);
    win.Title("The built-in skin");
    kit::StaticRect backdrop;
    backdrop.Background(kit::Color(200, 206, 214));
    win.Add(backdrop.SizePos());
    Screen s;

    // The main window: its header, caption buttons, tab strip with a game tab's tool bar, and
    // the game list column.
    Face& app = s.Window(win, "window_app", "", kit::RectC(10, 10, 800, 520));
    // Places at the right edge are written as the window's width minus a distance. This button
    // covers 624 to 658, and the next one starts at 800 - 142 = 658, so the two adjoin.
    s.Bound<kit::Button>(app, "feed_back_btn", kit::RectC(800 - 176, 0, 34, 29));
    s.Bound<kit::Button>(app, "topmenu_btn", kit::RectC(800 - 142, 0, 34, 29));
    s.Make<kit::StaticText>(app, kit::RectC(35, 5, 100, 20))
        .SetText("澜星游戏大厅")
        .SetFont(kit::StdFont().Bold())
        .SetInk(kit::Color(255, 255, 255));
    s.Button(app, "browser_hook", "老板键", kit::RectC(800 - 199, 41, 86, 29))
        .SetImage(*GetSkinLoader()->Find<kit::Image>("main_booskey_icon"));
    s.Button(app, "browser_changeuser", "帐号多开", kit::RectC(800 - 106, 41, 88, 29))
        .SetImage(*GetSkinLoader()->Find<kit::Image>("main_changeuser_icon"));
    ctrls::TabsCtrl& tabs = s.Bound<ctrls::TabsCtrl>(app, "main_tabs_show_applist", kit::RectC(221, 40, 574, 460));
    // The panes start as 1 by 1 children of the main window and are handed to their tabs by
    // SetPane. Controls put into a pane later use coordinates counted from that pane, not from the
    // window.
    kit::ParentCtrl& home = s.Make<kit::ParentCtrl>(app, Rect(0, 0, 1, 1));
    kit::ParentCtrl& game = s.Make<kit::ParentCtrl>(app, Rect(0, 0, 1, 1));
    tabs.AddTab().SetPane(home).SetLabel("首页");
    tabs.AddTab().SetPane(game).SetLabel("五子棋");
    tabs.AddTab().SetLabel("麻将");
    // Tabs count from 0, so this chooses the second one, whose pane holds the tool bar. The tool
    // bar and chosen tab probes at the end depend on it.
    tabs.SetActive(1);
    s.Bound<kit::StaticRect>(game, "top_frame_right", kit::RectC(0, 0, 574, 32));
    const char* tools[] = {"bwr_home", "bwr_back", "bwr_forward", "bwr_reload", "bwr_fiton", "bwr_to_pop",
                           "bwr_soundon", "bwr_timer", "bwr_fixgame", "bwr_shortcut"};
    // A step of 28 leaves one pixel between buttons 27 wide: the first covers 12 to 39, the last
    // (i = 9) 264 to 291. The bound 10 must match the number of names in tools.
    for (int i = 0; i < 10; ++i) s.Bound<kit::Button>(game, tools[i], kit::RectC(12 + 28 * i, 2, 27, 27));
    s.Button(game, "friend_button", "批量加好友", kit::RectC(574 - 15 - 117, 2, 117, 27))
        .SetImage(skin::AppImgs::addfriend());
    // The white page ends at 574 - 13 = 561, exactly where the scroll bar begins.
    s.Make<kit::StaticRect>(game, kit::RectC(0, 32, 574 - 13, 400)).Background(kit::Color(255, 255, 255));
    kit::ScrollBar& sb = s.Bound<kit::ScrollBar>(game, "ScrollBar", kit::RectC(574 - 13, 32, 13, 400));
    sb.Vert();
    sb.Set(200, 300, 1000);
    s.Bound<kit::StaticRect>(app, "top_frame_left", kit::RectC(5, 73, 8, 32));
    s.Bound<kit::StaticRect>(app, "top_frame_middle", kit::RectC(13, 73, 208, 32));
    s.Bound<kit::EditString>(app, "search_app_edit", kit::RectC(13, 76, 204, 26));
    s.Bound<kit::Button>(app, "app_search_btn_noinput", kit::RectC(221 - 32, 76, 28, 26));
    s.Bound<kit::StaticRect>(app, "left_app_frame", kit::RectC(13, 105, 208, 395));
    s.Bound<kit::Button>(app, "main_hidetoggle", kit::RectC(3, 292, 10, 79));
    const char* rows[] = {"热门游戏", "五子棋", "麻将", "休闲游戏", "连连看"};
    for (int i = 0; i < 5; ++i) {
        // Rows are 24 apart: 110, 134, 158, 182 and 206. The link after the loop stands at 114 + 5
        // * 24 = 234, which is the text line of a sixth row (230 + 4).
        int y = 110 + i * 24;
        bool group = i == 0 || i == 3;
        // The state pictures are made before the row's text, and one row gets the selected look
        // and the next the hover look, so a still shot shows both.
        if (i == 1) s.Make<Picture>(app, kit::RectC(14, y, 206, 23), "app_list_selected");
        if (i == 2) s.Make<Picture>(app, kit::RectC(14, y, 206, 23), "app_list_mouseon");
        if (group) s.Make<Picture>(app, kit::RectC(20, y + 6, 12, 12), i == 0 ? "tree_expand_l1" : "tree_retract_l1");
        s.Make<kit::StaticText>(app, kit::RectC(group ? 36 : 40, y + 4, 150, 16))
            .SetText(rows[i])
            .SetFont(kit::StdFont().Bold(group))
            .SetInk(group ? kit::Color(33, 66, 99) : kit::Color(51, 51, 51));
    }
    s.Bound<ctrls::StaticText>(app, "appitemlink", kit::RectC(40, 114 + 5 * 24, 150, 16)).SetText("斗地主");

    // The login panel.
    Face& login = s.Window(win, "window_login", "澜星游戏大厅", kit::RectC(820, 10, 358, 248));
    s.Make<Picture>(login, kit::RectC(0, 30, 358, 64), "login_logo");
    auto& name = s.Bound<kit::WithDropChoice<kit::EditString>>(login, "login_namebox", kit::RectC(108, 110, 174, 26));
    name.SetText("alice");
    s.Bound<kit::EditField>(login, "EditField", kit::RectC(108, 146, 174, 26));
    ctrls::Option& remember = s.Bound<ctrls::Option>(login, "OptionEx", kit::RectC(108, 178, 71, 16));
    remember.SetLabel("记住密码");
    remember.Set(1);
    s.Bound<ctrls::Option>(login, "OptionEx", kit::RectC(191, 178, 71, 16)).SetLabel("自动登录");
    // The three buttons cover 12 to 91, 181 to 259 and 267 to 346, which leaves the same margin of
    // 12 at both sides of the 358 wide panel.
    s.Button(login, "cfgwnd_login_button", "多帐号", kit::RectC(12, 248 - 35, 79, 27));
    s.Button(login, "cfgwnd_login_button", "游客登录", kit::RectC(181, 248 - 35, 78, 27));
    s.Button(login, "cfgwnd_login_button", "登录", kit::RectC(358 - 91, 248 - 35, 79, 27));

    // The settings window: tabs on the left, check boxes, a switch and the bottom buttons.
    Face& config = s.Window(win, "window_config", "系统设置", kit::RectC(820, 268, 358, 262));
    ctrls::TabsCtrl& ctabs = s.Bound<ctrls::TabsCtrl>(config, "config_tabs", kit::RectC(10, 25, 338, 262 - 78));
    kit::ParentCtrl& basic = s.Make<kit::ParentCtrl>(config, Rect(0, 0, 1, 1));
    kit::ParentCtrl& sound = s.Make<kit::ParentCtrl>(config, Rect(0, 0, 1, 1));
    ctabs.AddTab().SetPane(basic).SetLabel("系统设置");
    ctabs.AddTab().SetPane(sound).SetLabel("声音热键");
    ctabs.SetActive(0);
    ctrls::Option& autorun = s.Bound<ctrls::Option>(basic, "Option", kit::RectC(12, 14, 200, 20));
    autorun.SetLabel("开机自动启动");
    autorun.Set(1);
    s.Bound<ctrls::Option>(basic, "Option", kit::RectC(12, 40, 200, 20)).SetLabel("开启定时提醒声音");
    kit::Switch& sw = s.Bound<kit::Switch>(basic, "config_Switch", kit::RectC(12, 76, 200, 44));
    sw.SetLabel("最小化到托盘\n退出程序");
    sw.SetIndex(0);
    s.Button(config, "cfgwnd_button", "确定", kit::RectC(358 - 249, 262 - 28, 75, 20));
    s.Button(config, "cfgwnd_button", "取消", kit::RectC(358 - 166, 262 - 28, 75, 20));
    // Disabled on purpose of the picture: it shows the node's disabled look beside two enabled
    // buttons.
    s.Button(config, "cfgwnd_configwndapply_button", "应用", kit::RectC(358 - 83, 262 - 28, 75, 20)).Disable();

    // The four states (normal, hot, pressed, disabled) of some button nodes, side by side.
    int x0 = 10, y0 = 545;
    // Only the first entry spells out std::tuple: the list takes its element type from it, and the
    // bare braces after it convert to that type. Each entry gives a node and the width and height
    // to draw it at.
    for (auto [node, cx, cy] : {std::tuple{"cfgwnd_button", 75, 22}, {"prompt_button", 72, 24}, {"fix_btn", 112, 34},
                                {"stopfix_btn", 112, 34}, {"fastreg_button", 65, 29}, {"bwr_back", 27, 27}, {"bwr_timer", 27, 27},
                                {"window_login.closebox", 28, 22}, {"window_app.closebox", 40, 29},
                                {"applist_settime_btn", 16, 16}}) {
        // Wraps before a group of four would pass x = 1180. With x0 at 1136 after "fix_btn", the
        // group of "stopfix_btn" would end at 1136 + 4 * 116 = 1600, so it starts the next row at
        // x0 = 10, y0 = 587.
        if (x0 + 4 * (cx + 4) > 1180) {
            x0 = 10;
            y0 += 42;
        }
        for (int i = 0; i < 4; ++i) {
            // Centres the picture in a band 34 high: a height of 22 moves it down by 6, a height
            // of 34 by 0. No entry of the list may be taller than the band.
            Rect r = kit::RectC(x0 + i * (cx + 4), y0 + (34 - cy) / 2, cx, cy);
            s.Make<Picture>(win, r, std::string(node) + ".look" + std::to_string(i));
        }
        x0 += 4 * (cx + 4) + 14;
    }
    // The waiting spinner of the lobby's panels: the skin's twelve frames, 100 ms each.
    ctrls::AnimationCtrl& spinner = s.Make<ctrls::AnimationCtrl>(win, kit::RectC(x0 + 10, y0, 32, 32));
    // The frame names count from 1, "waiting1" to "waiting12", and one turn lasts 12 * 100 ms =
    // 1.2 s. The spinner's place uses x0 and y0 as the loop above left them, so a change to the
    // node list moves it and the tiles too.
    for (int i = 1; i <= 12; ++i) spinner.AddFrame(*GetSkinLoader()->Find<kit::Image>("waiting" + std::to_string(i)), 100);
    spinner.Play();
    // The multi-account slots: account tiles with the skin's check box and delete button, and
    // the add picture.
    for (int i = 0; i < 2; ++i) {
        ctrls::AccountSelCtrl& tile = s.Make<ctrls::AccountSelCtrl>(win, kit::RectC(x0 + 60 + i * 70, y0 - 12, 59, 59));
        tile.SetDisplaySize(kit::Size(59, 59));
        tile.SetImage(skin::AppImgs::portrait_main());
        tile.SetHoverImage(skin::AppImgs::feed3());
        // The check box and the delete button are members of the tile, so they are bound directly
        // and not made through Screen, which would own them.
        skin::BindSkin<ctrls::Option>(tile.check, "OptionEx");
        skin::BindSkin<kit::Button>(tile.del, "login_deleteaccount");
        // The first tile is checked and the second is not, so the shot shows both states.
        tile.SetChecked(i == 0);
    }
    s.Make<Picture>(win, kit::RectC(x0 + 200, y0 - 12, 59, 59), "multiacc_smallleave");
    s.Make<Picture>(win, kit::RectC(x0 + 270, y0 - 12, 59, 59), "multiacc_smallon");

    win.Open();
    // The shot is read from the real screen, so the window must be open and its painting settled
    // before the capture. Fatal assertions are used here because the probes mean nothing without a
    // picture.
    ASSERT_TRUE(WaitFor([&] { return win.IsOpen(); }));
    Settle(*x);
    kit::Image shot = kit::CaptureScreen(win.GetScreenRect());
    ASSERT_FALSE(shot.IsEmpty());
    // Without the variable no picture is written, and the probes still run on the shot in memory.
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/skin_builtin_window.png", shot);

    // A probe tests a property of the pixel, not an exact colour, so gradients and small changes
    // of shade pass. The predicates are plain function pointers, which only lambdas without
    // captures convert to.
    struct Probe {
        const char* what;
        Point p;
        bool (*holds)(kit::RGBA);
    };
    // Blue must exceed red by more than 60: (40, 110, 200) passes, while white and grey fail
    // because their channels are equal.
    auto blue = [](kit::RGBA c) { return c.b > c.r + 60; };
    auto light = [](kit::RGBA c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // Points are counted from the top left of the shot and written as the window's origin plus the
    // place inside it. The login button probe is 820 + 358 - 91 + 5 = 1092 and 10 + 248 - 35 + 20
    // = 243, which is 5 across and 20 down in the button, near its edge and away from the label.
    const Probe probes[] = {
        {"main header", Point(10 + 150, 10 + 30), blue},
        {"game tab's tool bar", Point(10 + 221 + 400, 10 + 70 + 16), light},
        {"chosen main tab", Point(10 + 221 + 24 + 120 + 60, 10 + 40 + 20), light},
        {"login caption", Point(820 + 200, 10 + 15), blue},
        {"login button", Point(820 + 358 - 91 + 5, 10 + 248 - 35 + 20), blue},
        {"settings body", Point(820 + 300, 268 + 150), light},
        {"OK button face", Point(820 + 358 - 249 + 4, 268 + 262 - 28 + 16), light},
    };
    for (const Probe& p : probes) {
        kit::RGBA c = shot.GetPixel(p.p.x, p.p.y);
        // A failed expectation lets the loop go on, so one run reports each wrong spot. The
        // channels are cast to int so that they print as numbers.
        EXPECT_TRUE(p.holds(c)) << p.what << " at " << p.p.x << "," << p.p.y << ": " << int(c.r) << "," << int(c.g)
                                << "," << int(c.b);
    }
    win.Close();
}

}  // namespace
