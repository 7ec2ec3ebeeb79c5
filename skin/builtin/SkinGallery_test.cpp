// The built-in skin on real controls, painted off-screen: kit controls bound to the nodes the
// lobby's windows use, inside window backgrounds painted from the window nodes. With
// SKIN_GALLERY_PNG set the picture is written there for a person to look at.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>
#include "kit/draw/ChPaint.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/PNGEncoder.h"
#include "skin/binding/SkinBinding.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"

namespace {

using skin::GetSkinLoader;

// A window's face: the node's background stretched over the control, and its caption.
class WindowFace : public kit::Ctrl {
public:
    WindowFace(const std::string& node, const kit::String& caption) : node(node), caption(caption) {}
    void Paint(kit::Draw& w) override {
        kit::Value bg;
        GetSkinLoader()->TryGet<kit::Value>(node + ".bg", bg);
        kit::ChPaint(w, kit::Rect(GetSize()), bg);
        const kit::Font* f = GetSkinLoader()->Find<kit::Font>(node + ".font");
        const kit::Color* ink = GetSkinLoader()->Find<kit::Color>(node + ".title_color");
        const kit::Ctrl::LogPos* pos = GetSkinLoader()->Find<kit::Ctrl::LogPos>(node + ".title_pos");
        if (f && ink && pos) w.DrawText(pos->x.GetA(), pos->y.GetA(), caption, *f, *ink);
    }
    std::string node;
    kit::String caption;
};

// A look shown as a picture control: the value at a node path stretched over the control.
class Look : public kit::Ctrl {
public:
    explicit Look(const std::string& path) : path(path) {}
    void Paint(kit::Draw& w) override {
        kit::Value v;
        if (GetSkinLoader()->TryGet<kit::Value>(path, v)) kit::ChPaint(w, kit::Rect(GetSize()), v);
    }
    std::string path;
};

class Gallery {
public:
    template <class T>
    T& Add(kit::Ctrl& parent, std::unique_ptr<T> c, int x, int y, int cx, int cy) {
        T& ref = *c;
        parent.Add(ref.SetRect(x, y, cx, cy));
        keep.push_back(std::move(c));
        return ref;
    }
    template <class T>
    T& Bound(kit::Ctrl& parent, const std::string& node, int x, int y, int cx, int cy) {
        T& c = Add(parent, std::make_unique<T>(), x, y, cx, cy);
        skin::BindSkin<T>(c, node);
        return c;
    }
    kit::Button& Button(kit::Ctrl& parent, const std::string& node, const char* label, int x, int y, int cx, int cy) {
        kit::Button& b = Bound<kit::Button>(parent, node, x, y, cx, cy);
        if (label) b.SetLabel(label);
        return b;
    }
    WindowFace& Window(kit::Ctrl& parent, const std::string& node, const char* caption, int x, int y, int cx, int cy) {
        return Add(parent, std::make_unique<WindowFace>(node, caption), x, y, cx, cy);
    }
    Look& Picture(kit::Ctrl& parent, const std::string& path, int x, int y, int cx, int cy) {
        return Add(parent, std::make_unique<Look>(path), x, y, cx, cy);
    }
    // The four states of a button node side by side.
    void States(kit::Ctrl& parent, const std::string& node, int x, int y, int cx, int cy) {
        for (int i = 0; i < 4; ++i) Picture(parent, node + ".look" + std::to_string(i), x + i * (cx + 6), y, cx, cy);
    }
    void CaptionBoxes(kit::Ctrl& window, const std::string& node) {
        for (const char* box : {".closebox", ".maxbox", ".minbox"}) Bound<kit::Button>(window, node + box, 0, 0, 1, 1);
    }
    std::vector<std::unique_ptr<kit::Ctrl>> keep;
};

TEST(SkinGallery, ControlsAndWindowsShowTheBuiltInSkin) {
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    kit::Ctrl sheet;
    sheet.SetRect(0, 0, 1180, 900);
    Gallery g;

    // The main window: header with its caption buttons, the game list column, a game tab.
    WindowFace& app = g.Window(sheet, "window_app", "", 10, 10, 800, 520);
    g.CaptionBoxes(app, "window_app");
    g.Bound<kit::Button>(app, "feed_back_btn", 800 - 176, 0, 34, 29);
    g.Bound<kit::Button>(app, "topmenu_btn", 800 - 142, 0, 34, 29);
    g.Picture(app, "logo_small", 0, 0, 0, 0);
    g.Button(app, "browser_hook", "老板键", 800 - 199, 41, 86, 29).SetImage(*GetSkinLoader()->Find<kit::Image>("main_booskey_icon"));
    g.Button(app, "browser_changeuser", "帐号多开", 800 - 106, 41, 88, 29)
        .SetImage(*GetSkinLoader()->Find<kit::Image>("main_changeuser_icon"));
    g.Bound<kit::StaticRect>(app, "top_frame_middle", 13, 73, 208, 32);
    g.Bound<kit::EditString>(app, "search_app_edit", 13, 76, 204, 26);
    g.Bound<kit::Button>(app, "app_search_btn_noinput", 221 - 32, 76, 28, 26);
    g.Bound<kit::StaticRect>(app, "left_app_frame", 13, 105, 208, 395);
    g.Bound<kit::StaticRect>(app, "top_frame_left", 5, 73, 8, 32);
    g.Bound<kit::Button>(app, "main_hidetoggle", 3, 292, 10, 79);
    g.Picture(app, "app_list_selected", 14, 140, 205, 23);
    g.Picture(app, "app_list_mouseon", 14, 164, 205, 23);
    g.Picture(app, "tree_expand_l1", 20, 117, 12, 12);
    g.Picture(app, "tree_retract_l1", 20, 195, 12, 12);
    g.Bound<kit::StaticRect>(app, "top_frame_right", 221, 70, 574, 32);
    const char* tools[] = {"bwr_home", "bwr_back", "bwr_forward", "bwr_reload", "bwr_fiton", "bwr_to_pop",
                           "bwr_soundon", "bwr_timer", "bwr_fixgame", "bwr_shortcut"};
    for (int i = 0; i < 10; ++i) g.Bound<kit::Button>(app, tools[i], 221 + 12 + 28 * i, 72, 27, 27);
    g.Button(app, "friend_button", "批量加好友", 800 - 5 - 15 - 117, 72, 117, 27);
    kit::ScrollBar& sb = g.Bound<kit::ScrollBar>(app, "ScrollBar", 800 - 5 - 13, 102, 13, 398);
    sb.Vert().SetTotal(1000).SetPage(300).Set(200);

    // The login window.
    WindowFace& login = g.Window(sheet, "window_login", "澜星游戏大厅", 820, 10, 358, 248);
    g.CaptionBoxes(login, "window_login");
    g.Picture(login, "login_logo", 0, 30, 358, 64);
    auto& name = g.Bound<kit::WithDropChoice<kit::EditString>>(login, "login_namebox", 108, 110, 174, 26);
    name.SetText("alice");
    g.Bound<kit::EditField>(login, "EditField", 108, 146, 174, 26);
    g.Button(login, "cfgwnd_login_button", "多帐号", 12, 248 - 35, 79, 27);
    g.Button(login, "cfgwnd_login_button", "游客登录", 181, 248 - 35, 78, 27);
    g.Button(login, "cfgwnd_login_button", "登录", 358 - 91, 248 - 35, 79, 27);

    // A prompt, and the settings window's buttons and switch.
    WindowFace& prompt = g.Window(sheet, "window_prompt", "提示", 820, 270, 358, 150);
    g.CaptionBoxes(prompt, "window_prompt");
    g.Add(prompt, std::make_unique<kit::ImageCtrl>(), 20, 48, 32, 32).SetImage(skin::AppImgs::information());
    g.Button(prompt, "prompt_button", "确定", 358 - 160, 150 - 36, 72, 24);
    g.Button(prompt, "prompt_button", "取消", 358 - 82, 150 - 36, 72, 24).Disable();
    WindowFace& config = g.Window(sheet, "window_config", "系统设置", 820, 430, 358, 200);
    g.CaptionBoxes(config, "window_config");
    auto& sw = g.Bound<kit::Switch>(config, "config_Switch", 20, 40, 300, 60);
    sw.SetLabel("最小化到托盘\n退出程序");
    sw <<= 0;
    g.Button(config, "cfgwnd_button", "确定", 358 - 249, 200 - 28, 75, 20);
    g.Button(config, "cfgwnd_button", "取消", 358 - 166, 200 - 28, 75, 20);
    g.Button(config, "cfgwnd_configwndapply_button", "应用", 358 - 83, 200 - 28, 75, 20).Disable();

    // Button states (normal, hot, pressed, disabled) of the main kinds.
    int y = 545;
    for (auto [node, cx, cy] : {std::tuple{"cfgwnd_button", 75, 22}, {"prompt_button", 72, 24}, {"fix_btn", 112, 34},
                                {"stopfix_btn", 112, 34}, {"fastreg_button", 65, 29}, {"bwr_back", 27, 27},
                                {"window_login.closebox", 28, 22}, {"window_app.closebox", 40, 29}}) {
        g.States(sheet, node, 10 + (y > 760 ? 400 : 0), y > 760 ? y - 220 : y, cx, cy);
        y += cy + 10;
    }
    // The menu: frame, body and the hot item.
    g.Picture(sheet, "Menu.popupframe", 830, 660, 150, 90);
    g.Picture(sheet, "Menu.popupbody", 832, 662, 146, 86);
    g.Picture(sheet, "Menu.item", 834, 690, 142, 23);
    for (int i = 0; i < 12; ++i) g.Picture(sheet, "waiting" + std::to_string(i + 1), 1000 + (i % 4) * 40, 660 + (i / 4) * 40, 32, 32);

    kit::ImageDraw iw(sheet.GetSize());
    iw.DrawRect(0, 0, sheet.GetSize().cx, sheet.GetSize().cy, kit::Color(236, 236, 236));
    sheet.DrawCtrl(iw);
    kit::Image shot = iw;
    if (const char* out = std::getenv("SKIN_GALLERY_PNG")) kit::PNGEncoder().SaveFile(out, shot);

    // The header is the skin's blue, the body lighter, the login button blue, the OK button light.
    kit::RGBA header = shot.GetPixel(10 + 400, 10 + 20);
    EXPECT_GT(header.b, header.r + 60);
    kit::RGBA strip = shot.GetPixel(10 + 221 + 400, 10 + 70 + 16);   // the tab's tool bar
    EXPECT_GT(strip.r, 200);
    kit::RGBA login_button = shot.GetPixel(820 + 358 - 91 + 5, 10 + 248 - 35 + 20);
    EXPECT_GT(login_button.b, login_button.r + 60);
    kit::RGBA ok = shot.GetPixel(820 + 358 - 249 + 4, 430 + 200 - 28 + 16);
    EXPECT_GT(ok.r, 200);
    EXPECT_GT(ok.b, 200);
}

}  // namespace
