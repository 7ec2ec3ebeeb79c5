// A window made of every skinned control, bound to a fixture skin and shown on a real display:
// each control takes its place and its look from the skin. The picture is written beside the
// build for a person to look at.
#include <gtest/gtest.h>
// The display helpers before kit's headers: their X11 Display must not meet kit::Display.
#include "tests/support/XDisplay.h"
#include <memory>
#include <sstream>
#include "ctrls/balloon/skin/BalloonSkin.h"
#include "ctrls/config/skin/ConfigSkin.h"
#include "ctrls/list/skin/ListSkin.h"
#include "ctrls/lookframe/skin/LookFrameSkin.h"
#include "ctrls/ncwindow/skin/NcWindowSkin.h"
#include "ctrls/picbutton/skin/PicButtonSkin.h"
#include "ctrls/progress/skin/ProgressSkin.h"
#include "ctrls/slider/skin/SliderSkin.h"
#include "ctrls/tabs/skin/TabsSkin.h"
#include "ctrls/text/skin/TextSkin.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/PNGEncoder.h"
#include "skin/tray/CaptionFlight.h"
#include "skin/tray/TrayAnimation.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace {

using kit::Color;
using kit::Point;
using kit::Rect;
using namespace kit::test;
namespace host = kit::host;

// Drops the alpha of the captured pixel, so that it can be compared with a probe's colour.
Color At(const kit::Image& img, Point p) {
    kit::RGBA c = img.GetPixel(p.x, p.y);
    return Color(c.r, c.g, c.b);
}

// Members are destroyed in reverse order of declaration. The window and the background come first,
// so they outlive the controls placed in them; keep them at the top when adding a control.
struct EveryControl {
    ctrls::NcWindow win;
    kit::StaticRect background;
    kit::Button btn;
    kit::StaticText label;
    ctrls::StaticText link;
    kit::StaticRect panel;
    kit::Switch sw;
    ctrls::Option opt;
    kit::EditField edit;
    ctrls::KeyCtrl key;
    kit::ScrollBar sb;
    kit::WithDropChoice<kit::EditString> drop;
    kit::ImageCtrl img;
    kit::SeparatorCtrl sep;
    kit::TabCtrl tabs;
    kit::ToolBar toolbar;
    kit::MenuBar menubar;
    kit::TreeCtrl tree;
    ctrls::TabsCtrl tabsctrl;
    kit::ParentCtrl tabpage1, tabpage2;
    ctrls::PagingCtrl paging;
    kit::StaticRect page1, page2, page3;
    ctrls::ListView list;
    kit::StaticRect cells[8];
    ctrls::AnimatePicButton picbtn;
    ctrls::ProgressCtrl progress;
    ctrls::ImageSlider slider;
    kit::StaticRect framed;
    ctrls::BalloonCtrl balloon;
    kit::SplitterFrame split;
    kit::StaticRect side;
    kit::ToolTip tip;

    // Fills the controls with sample content before Bind gives them their looks, so that there is
    // something to paint in each part.
    EveryControl() {
        win.SetRect(100, 100, 648, 514);
        win.SetCaption("Every skinned control");
        win.Add(background);
        // Only the direct children of the background are listed. The tab pages go in through their
        // tabs, the cells through the list and the side panel through the splitter, while the
        // balloon and the tip are opened as pop-ups by the test.
        for (kit::Ctrl* c : std::initializer_list<kit::Ctrl*>{&btn, &label, &link, &panel, &sw, &opt,
                                                               &edit, &key, &sb, &drop, &img, &sep, &tabs, &toolbar,
                                                               &menubar, &tree, &tabsctrl, &paging, &list, &picbtn,
                                                               &progress, &slider, &framed})
            background.Add(*c);
        sw.SetLabel("One\nTwo");
        sw.SetIndex(0);
        opt.Set(1);
        key.SetData(589911);  // Alt+W
        sb.Vert();
        sb.Set(20, 30, 100);
        drop.AddList("first").AddList("second");
        drop.SetText("drop choice");
        tabs.Add("Alpha");
        tabs.Add("Beta");
        tabs.Add("Gamma");
        toolbar.Set([](kit::Bar& bar) {
            bar.Add("Tool", [] {});
            bar.Separator();
            bar.Add("Other", [] {});
        });
        menubar.Set([](kit::Bar& bar) {
            bar.Sub("File", [](kit::Bar&) {});
            bar.Sub("Edit", [](kit::Bar&) {});
        });
        int root = 0;
        // Add returns the new node's id, which serves as the parent of the next two. The node is
        // opened afterwards so that its children are visible in the shot.
        int games = tree.Add(root, kit::Image(), kit::Value("Games"), true);
        tree.Add(games, kit::Image(), kit::Value("Chess"));
        tree.Add(games, kit::Image(), kit::Value("Go"));
        tree.Open(games);
        tabsctrl.AddTab().SetPane(tabpage1).SetLabel("First");
        tabsctrl.AddTab().SetPane(tabpage2).SetLabel("Second");
        tabsctrl.SetActive(0);
        for (const char* n : {"1", "2", "3"}) paging.AddTab().SetLabel(n);
        // Pages count from 0, so "2" is the current one; the "page switcher current" probe looks
        // for its colour.
        paging.SetActive(1);
        for (kit::StaticRect& c : cells) list.Add(c);
        // 60 of 100 leaves both parts of the bar visible: one probe looks for the block colour at
        // x = 140, another for the bare bar at x = 320.
        progress.pos = 60;
        progress.total = 100;
        slider.SetValue(0.75);
        balloon.text = "A skinned balloon";
        // The splitter is a frame of the first tab page, which is the active tab, so its side
        // panel and bar can be probed. It is declared after that page and would be destroyed
        // before it, which is why the destructor has to detach it.
        tabpage1.AddFrame(split);
        split.Set(side, 90, kit::SplitterFrame::LEFT);
        tip.Set("A skinned tip");
    }

    // The splitter holds a control: it leaves its owner before the members die.
    ~EveryControl() { tabpage1.ClearFrames(); }

    // Ties each control to its node of the fixture. The template argument chooses the binding and
    // must fit the control; the string must match a node name in the fixture file. It needs a
    // loaded skin, so the test calls LoadFixtureSkin first.
    void Bind() {
        skin::BindSkin<ctrls::NcWindow>(win, "window_every");
        skin::BindSkin<kit::StaticRect>(background, "background");
        skin::BindSkin<kit::Button>(btn, "btn");
        skin::BindSkin<kit::StaticText>(label, "label");
        skin::BindSkin<ctrls::StaticText>(link, "link");
        skin::BindSkin<kit::StaticRect>(panel, "panel");
        skin::BindSkin<kit::Switch>(sw, "sw");
        skin::BindSkin<ctrls::Option>(opt, "opt");
        skin::BindSkin<kit::EditField>(edit, "edit");
        skin::BindSkin<ctrls::KeyCtrl>(key, "key");
        skin::BindSkin<kit::ScrollBar>(sb, "sb");
        skin::BindSkin<kit::WithDropChoice<kit::EditString>>(drop, "drop");
        skin::BindSkin<kit::ImageCtrl>(img, "img");
        skin::BindSkin<kit::SeparatorCtrl>(sep, "sep");
        skin::BindSkin<kit::TabCtrl>(tabs, "tabs");
        skin::BindSkin<kit::ToolBar>(toolbar, "toolbar");
        skin::BindSkin<kit::MenuBar>(menubar, "menubar");
        skin::BindSkin<kit::TreeCtrl>(tree, "tree");
        skin::BindSkin<ctrls::TabsCtrl>(tabsctrl, "tabsctrl");
        skin::BindSkin<ctrls::PagingCtrl>(paging, "paging");
        skin::BindSkin<ctrls::ListView>(list, "list");
        // All eight cells share one node, so one probe on a cell stands for the look of the
        // others.
        for (kit::StaticRect& c : cells) skin::BindSkin<kit::StaticRect>(c, "cell");
        skin::BindSkin<ctrls::AnimatePicButton>(picbtn, "picbtn");
        skin::BindSkin<ctrls::ProgressCtrl>(progress, "progress");
        skin::BindSkin<ctrls::ImageSlider>(slider, "slider");
        skin::BindSkin<kit::StaticRect>(framed, "framed");
        skin::BindSkin<ctrls::BalloonCtrl>(balloon, "balloon");
        skin::BindSkin<kit::SplitterFrame>(split, "split");
        skin::BindSkin<kit::StaticRect>(side, "side");
        skin::BindSkin<kit::ToolTip>(tip, "tip");
        // The image control shows a named picture of the skin.
        if (const kit::Image* image = skin::GetSkinLoader()->FindImage("image")) img.SetImage(*image);
    }
};

// Returns void because gtest's fatal assertions can only be used in such a function. The fixture
// is found through the source directory's variable, so the tests do not depend on the directory
// they are started from.
void LoadFixtureSkin() {
    const char* top = std::getenv("LOBBY_SOURCE_DIR");
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(skin::GetSkinLoader()->LoadFile(std::string(top) + "/tests/skin_window/testdata/every_control.info"));
    skin::ResetLoadedValues();
}

// A probe: a point of the window that the fixture paints in one colour.
struct Probe {
    const char* what;
    Point p;
    Color c;
};

TEST(SkinWindow, EveryControlShowsTheFixturesLook) {
    SKIP_WITHOUT_DISPLAY();
    XDisplay x;
    ctrls::InstallSkinFrames();
    LoadFixtureSkin();
    auto w = std::make_unique<EveryControl>();
    // Binding comes before Open, so the window is already skinned when it is first shown.
    w->Bind();
    w->win.Open();
    ASSERT_TRUE(WaitFor([&] { return w->win.IsOpen(); }));
    Settle(*x);
    const Rect r = w->win.GetScreenRect();
    // Pop-ups are windows of their own, and they appear in the shot because it copies the screen
    // area and not the window's own drawing. Both must therefore be open, and lie inside r, when
    // the capture is made.
    w->balloon.PopUp(&w->win, r.left + 420, r.top + 440);
    ASSERT_TRUE(WaitFor([&] { return w->balloon.IsOpen(); }));
    Settle(*x);
    // Reads back where the balloon really opened, since that need not be the requested point, and
    // turns it into the client coordinates of the probes. With the window at x = 100, a balloon at
    // 520 gives 520 - 100 - 4 = 416; the probe loop adds the 4 again and reaches 420 in the shot.
    const Rect balloon = w->balloon.GetScreenRect().Offseted(-r.left - 4, -r.top - 30);
    w->tip.PopUpAt(Point(r.left + 130, r.top + 430), &w->win);
    ASSERT_TRUE(WaitFor([&] { return w->tip.IsOpen(); }));
    Settle(*x);
    const Rect tip = w->tip.GetScreenRect().Offseted(-r.left - 4, -r.top - 30);
    kit::Image shot = kit::CaptureScreen(r);
    ASSERT_FALSE(shot.IsEmpty());
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/skin_window.png", shot);
    // Points are counted from the client panel, and the colours must agree with the fixture file.
    // Some probes are tight on purpose: the two separator lines lie at x = 263 and 264, so a shift
    // by one pixel fails.
    const Probe probes[] = {
        {"client background", Point(630, 470), Color(0xE8, 0xEC, 0xF4)},
        {"button look", Point(16, 16), Color(0xC8, 0x32, 0x32)},
        {"panel", Point(540, 26), Color(0x7F, 0xB0, 0x7F)},
        {"switch background", Point(118, 94), Color(0xF0, 0xE0, 0xC0)},
        {"edit paper", Point(440, 67), Color(0xFF, 0xF4, 0xC0)},
        {"edit edge", Point(296, 54), Color(0x20, 0x60, 0xA0)},
        {"key field", Point(620, 67), Color(0xF8, 0xD8, 0xF8)},
        {"scroll bar up arrow", Point(21, 113), Color(0x20, 0x70, 0x20)},
        {"drop edge", Point(40, 110), Color(0x80, 0x40, 0xC0)},
        {"drop button", Point(206, 113), Color(0xC0, 0xA0, 0xE0)},
        {"image", Point(240, 120), Color(0xFF, 0x80, 0x00)},
        {"separator first line", Point(263, 180), Color(0xFF, 0, 0)},
        {"separator second line", Point(264, 180), Color(0, 0, 0xFF)},
        {"tab body", Point(500, 180), Color(0xF0, 0xF8, 0xFF)},
        {"tool bar", Point(620, 226), Color(0x40, 0x40, 0x40)},
        {"menu bar", Point(215, 166), Color(0x30, 0x30, 0x50)},
        {"tab strip background", Point(296, 276), Color(0xF0, 0xF0, 0xD0)},
        {"tab strip page area", Point(200, 370), Color(0xFF, 0xFF, 0xF0)},
        {"active tab", Point(40, 276), Color(0xA0, 0xA0, 0x40)},
        {"page switcher current", Point(386, 244), Color(0x40, 0xA0, 0x40)},
        {"list cell", Point(340, 320), Color(0x50, 0x90, 0xD0)},
        {"picture button", Point(16, 396), Color(0xD0, 0x80, 0x20)},
        {"progress block", Point(140, 406), Color(0x20, 0x80, 0xFF)},
        {"progress bar", Point(320, 406), Color(0xE0, 0xE0, 0xE0)},
        {"slider track", Point(352, 404), Color(0xA0, 0xA0, 0xA0)},
        {"frame", Point(561, 414), Color(0x20, 0x40, 0x80)},
        {"framed panel", Point(594, 414), Color(0xFF, 0xFF, 0xFF)},
        {"splitter side panel", Point(20, 340), Color(0xC0, 0xD8, 0xF0)},
        {"splitter bar", Point(103, 340), Color(0x80, 0x00, 0x80)},
        {"tool tip", tip.TopLeft() + Point(2, 2), Color(0xFF, 0xFF, 0xE0)},
        {"balloon", balloon.TopLeft() + Point(4, balloon.Height() / 2), Color(0xFF, 0xE0, 0x70)},
    };
    // The controls sit in the client panel, below the caption band.
    const Point client(4, 30);
    for (const Probe& p : probes) {
        // Moves the point from the client panel to the shot: the button probe (16, 16) reads pixel
        // (20, 46). The message prints the moved point, which is the one to look for in the saved
        // picture.
        const Point at = p.p + client;
        EXPECT_TRUE(Near(At(shot, at), p.c)) << p.what << " at " << at.x << "," << at.y;
    }
    // The caption lies outside the client panel, so these points are counted from the window's
    // corner and are used without the offset. The boxes stand 30 apart, at x = 629, 599 and 569 in
    // a window 648 wide.
    const Probe frame[] = {
        {"caption band", Point(300, 4), Color(0x2F, 0x4F, 0x7F)},
        {"close box", Point(648 - 6 - 13, 6), Color(0xE0, 0x40, 0x40)},
        {"maximise box", Point(648 - 36 - 13, 6), Color(0x40, 0x70, 0xD0)},
        {"minimise box", Point(648 - 66 - 13, 6), Color(0x40, 0xB0, 0x40)},
    };
    for (const Probe& p : frame) EXPECT_TRUE(Near(At(shot, p.p), p.c)) << p.what << " at " << p.p.x << "," << p.p.y;
    // The tip and the balloon were opened with the window as their owner, so they are closed
    // before it.
    w->tip.Close();
    w->balloon.Close();
    w->win.Close();
}

// The prompt windows' class: its caption buttons are picture buttons under "AnimateNcWindow".
TEST(SkinWindow, TheAnimatedWindowAndItsWayToTheTray) {
    SKIP_WITHOUT_DISPLAY();
    XDisplay x;
    LoadFixtureSkin();
    ctrls::AnimateNcWindow prompt;
    // The size matters to the probes below: (130, 80) lies in the body at half the width of 260,
    // and the close box is looked for at 260 - 6 - 13 = 241.
    prompt.SetRect(200, 640, 260, 120);
    prompt.SetCaption("Prompt");
    skin::BindSkin<ctrls::AnimateNcWindow>(prompt, "window_prompt");
    prompt.Open();
    ASSERT_TRUE(WaitFor([&] { return prompt.IsOpen(); }));
    Settle(*x);
    const Rect r = prompt.GetScreenRect();
    kit::Image shot = kit::CaptureScreen(r);
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/skin_window_prompt.png", shot);
    EXPECT_TRUE(Near(At(shot, Point(130, 80)), Color(0x5F, 0x2F, 0x6F)));
    EXPECT_TRUE(Near(At(shot, Point(260 - 6 - 13, 6)), Color(0xE0, 0xA0, 0x40)));

    // The answer 1 means that this call hid the window. The window must be gone as soon as the
    // call returns, although the caption may still be on its way.
    EXPECT_EQ(skin::HideToTray(prompt), 1);
    EXPECT_FALSE(prompt.IsShown());
    // A flight is expected only where window animation is on. With it off nothing flies, and the
    // wait below ends at once.
    if (skin::IsWindowAnimationOn()) {
        EXPECT_TRUE(skin::CaptionFlight::Get().IsFlying());
    }
    EXPECT_TRUE(WaitFor([] { return !skin::CaptionFlight::Get().IsFlying(); }, 5000));
    // Hiding a window that is already hidden answers 0. The first flight has ended by now, so the
    // answer depends on the hidden window alone.
    EXPECT_EQ(skin::HideToTray(prompt), 0);
    skin::ShowFromTray(prompt);
    // The window may reappear some time after the call, so its return is waited for and not
    // checked at once. The flight back is waited for as well, so that the prompt is not closed in
    // the middle of it.
    EXPECT_TRUE(WaitFor([&] { return prompt.IsShown(); }));
    EXPECT_TRUE(WaitFor([] { return !skin::CaptionFlight::Get().IsFlying(); }, 5000));
    prompt.Close();
}

}  // namespace
