/*
 * Draws the example's skins in code and puts the window together from them. Each Init function
 * fills one style, starting from the library's default, and the accessors hand it to
 * ChStyleInstance; the constructor applies the results. It sets up the caption buttons first, then
 * the tab pages, then a bottom row of buttons that open the prompts. The prompts that give an
 * answer leave it in last_result.
 */
#include "tests/ctrls_windows/ExampleWindow.h"
#include "ctrls/prompt/AboutWnd.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/UpdatePromptWnd.h"
#include "kit/draw/Draw.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

namespace ctrls::example {

namespace {

// 40 x 44: a shadow of four rows and columns (alpha 20 to 110), a one-pixel border, a blue
// caption band of 29 rows and a light body; the corners and the caption keep their size.
kit::Image FrameImage() {
    const int w = 40, h = 44;
    kit::ImageBuffer b(w, h);
    const int shade[4] = {20, 45, 75, 110};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest side, 0 for the outermost pixels. It picks the layer: at (2,
            // 10) it is 2, so the pixel is black shadow with alpha 75; 4 is the border, and larger
            // values are the panel.
            int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            kit::Color c;
            int a = 255;
            if (edge < 4) {
                a = shade[edge];
                c = kit::Black();
            } else if (edge == 4) {
                c = kit::Color(40, 70, 120);
            } else if (y < 34) {
                // The band covers rows 5 to 33, so t runs from 0 to 28 * 40 / 29 = 38, and the
                // blue lightens downwards from (50, 110, 190) to (88, 148, 209).
                int t = (y - 5) * 40 / 29;
                c = kit::Color(50 + t, 110 + t, 190 + t / 2);
            } else {
                c = kit::Color(244, 246, 250);
            }
            b[y][x] = kit::ToRGBA(c, a);
        }
    b.Premultiply();
    // The two spots bound the part that stretches: columns 6 to 33, inside the border, and rows 36
    // to 37, below the last caption row, 33. Moved up into the band, they would stretch the
    // gradient.
    b.SetHotSpot(kit::Point(6, 36));
    b.Set2ndSpot(kit::Point(33, 37));
    return kit::Image(b);
}

void InitFrame(NcCtrlBase::Style& s) {
    s = NcCtrlBase::StyleDefault();
    s.has_nc = false;
    s.shadow = 2;
    // One picture serves both states, so only the title colour tells a focused window from an
    // unfocused one.
    s.bg = s.bg_nofocus = FrameImage();
    // These sizes follow FrameImage: 30 is the border row plus 29 caption rows, and the 5 below is
    // four shadow pixels plus the border. Change them with the picture.
    s.title_height = 30;
    s.borders = kit::Rect(5, 5, 5, 5);
    s.title_color = kit::White();
    s.title_color_nofocus = kit::Color(210, 220, 235);
    s.title_pos = kit::LogPos(kit::Ctrl::PosLeft(14, 30000), kit::Ctrl::PosTop(11, 30000));
    s.font = kit::StdFont().Bold();
}

void InitCaptionButton(kit::Button::Style& s) {
    s = kit::Button::StyleNormal();
    s.look[0] = kit::Color(60, 120, 200);
    s.look[1] = kit::Color(90, 150, 225);
    s.look[2] = kit::Color(30, 80, 150);
    s.look[3] = kit::Color(60, 120, 200);
    for (kit::Color& c : s.textcolor) c = kit::White();
}

void InitTabs(TabsCtrl::Style& s) {
    s = TabsCtrl::StyleDefault();
    s.tab_sel_margin = kit::Rect(-4, 2, -4, 0);
    s.tab_margin = kit::Rect(-4, 5, -4, 0);
    // The 24 at each end leaves room for the previous and next buttons, which take up pixels 2 to
    // 22 from their side.
    s.tabs_margin = kit::Rect(24, 0, 24, 0);
    s.tabs_bg = kit::Color(228, 232, 240);
    s.view_bg = kit::White();
    // Resets the button style, then gives look 1 the hot colour and the other three the fill. The
    // selected tab passes white for both, so it does not change under the mouse.
    auto look = [](kit::Button::Style& b, kit::Color fill, kit::Color hot, kit::Color ink) {
        b = kit::Button::StyleNormal();
        for (int i = 0; i < 4; ++i) {
            b.look[i] = i == 1 ? hot : fill;
            b.textcolor[i] = ink;
        }
    };
    look(s.normal, kit::Color(200, 210, 228), kit::Color(215, 225, 240), kit::Color(40, 50, 70));
    look(s.selected, kit::White(), kit::White(), kit::Color(20, 60, 130));
    look(s.prev, kit::Color(90, 130, 200), kit::Color(120, 160, 225), kit::White());
    // Copies prev, so it has to come after prev is filled.
    s.next = s.prev;
    s.prev_pos = kit::LogPos(kit::Ctrl::PosLeft(2, 20), kit::Ctrl::PosTop(6, 22));
    s.next_pos = kit::LogPos(kit::Ctrl::PosRight(2, 20), kit::Ctrl::PosTop(6, 22));
}

}  // namespace

const TabsCtrl::Style& TabsStyle() { return kit::ChStyleInstance<TabsCtrl::Style, InitTabs>(); }

const NcCtrlBase::Style& FrameStyle() { return kit::ChStyleInstance<NcCtrlBase::Style, InitFrame>(); }
const kit::Button::Style& CaptionButtonStyle() { return kit::ChStyleInstance<kit::Button::Style, InitCaptionButton>(); }

void ExampleWindow::Cell::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    // Steps of 37 modulo 200 give neighbours clearly different colours, and none of the 60 cells
    // repeats a value. Index 6 gives 222 % 200 = 22 and so (77, 189, 127); the largest value, 199,
    // still keeps red at 254.
    int hue = index * 37 % 200;
    w.DrawRect(sz, kit::Color(55 + hue, 200 - hue / 2, 120 + hue / 3));
    if (HasFocus()) kit::DrawFocus(w, kit::Rect(sz).Deflated(2), kit::Black());
    w.DrawText(6, 4, kit::String(std::to_string(index)), kit::StdFont(), kit::White());
}

ExampleWindow::ExampleWindow() {
    SetStyle(&FrameStyle());
    Sizeable().SetRect(20, 20, 640, 440);
    Title("Control library");
    SetCaption("Control library — custom frame");
    const char* glyphs[4] = {"—", "□", "❐", "✕"};
    kit::Button* boxes[4] = {&minbox, &maxbox, &restorebox, &closebox};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->SetStyle(CaptionButtonStyle());
        boxes[i]->SetLabel(glyphs[i]);
        boxes[i]->TopPos(8, 20);
    }
    // The boxes are 26 wide and 28 apart, counted from the right edge, which leaves gaps of 2.
    // Maximise and restore share one place, as only one of them applies at a time.
    closebox.RightPos(10, 26);
    maxbox.RightPos(38, 26);
    restorebox.RightPos(38, 26);
    minbox.RightPos(66, 26);

    tabs.SetStyle(&TabsStyle());
    tabs.GetPrevButton().SetLabel("<");
    tabs.GetNextButton().SetLabel(">");
    // The 44 at the bottom holds the row of prompt buttons, 26 high and 10 from the edge, plus a
    // gap of 8.
    Add(tabs.HSizePos(8, 8).VSizePos(38, 44));
    // Each cell is a heap object of its own, so its address stays the same while the vector grows,
    // and the list can be given plain references.
    for (int i = 0; i < 60; ++i) cells.push_back(std::make_unique<Cell>(i));
    list.CellSpace(8, 8).CellSize(60, 40);
    for (auto& c : cells) list.Add(*c);
    tabs.AddTab().SetPane(list).SetLabel("List view");
    tabs.AddTab().SetPane(settings_page).SetLabel("Settings");
    tabs.AddTab().SetPane(text_page).SetLabel("Text");
    // These six tabs have no pane; they bring the strip to nine.
    for (int i = 0; i < 6; ++i) tabs.AddTab().SetLabel("More " + std::to_string(i + 1));

    option.SetLabel("Start with the desktop session");
    key_label.SetText("Boss key:");
    key.SetData(0x90057);
    settings_page << option.LeftPos(20, 260).TopPos(20, 20) << key_label.LeftPos(20, 80).TopPos(56, 22)
                  << key.LeftPos(100, 140).TopPos(56, 22);
    link.SetText("A link label");
    label.text = kit::ToUtf16("A smart label cuts what does not fit its width with dots");
    picture.mode = 5;
    picture.SetImage(kit::CreateImage(kit::Size(64, 64), kit::Color(220, 120, 40)));
    text_page << link.LeftPos(20, 160).TopPos(20, 20) << label.LeftPos(20, 200).TopPos(50, 20)
              << picture.LeftPos(20, 70).TopPos(80, 70);

    struct Spec { kit::Button* b; const char* label; } specs[] = {
        {&prompt1, "Prompt (1)"}, {&prompt2, "Prompt (2)"}, {&prompt3, "Prompt (3)"},
        {&modeless, "Notice"},    {&update, "Updated"},     {&about, "About"},
    };
    // Six buttons of 96 at steps of 104 start at 12 and end at 532 + 96 = 628, which leaves the
    // same 12 free on the right of a window 640 wide.
    int x = 12;
    for (const Spec& s : specs) {
        Add(s.b->SetLabel(s.label).LeftPos(x, 96).BottomPos(10, 26));
        x += 104;
    }
    // last_result takes the value Prompt returns; it stays at -100 until a first prompt has been
    // answered.
    prompt1.WhenAction = [this] { last_result = Prompt(this, "Prompt", kit::Image(), "One button.", "OK"); };
    prompt2.WhenAction = [this] {
        last_result = Prompt(this, "Prompt", kit::Image(), "Two buttons: [* Yes] or [* No]?", "&Yes", "&No");
    };
    prompt3.WhenAction = [this] {
        last_result = Prompt(this, "Prompt", kit::Image(), "Three buttons.", "&Save", "&Discard", "Cancel");
    };
    modeless.WhenAction = [this] {
        (new ModelessPrompt)->Popup(this, "提示", "The page signed you out.", kit::Image(), {}, "确定", {}, "切换帐号");
    };
    update.WhenAction = [] {
        auto* w = new lobby::UpdatePromptWnd("[+75 Faster start-up.]&[+75 New tab strip.]&", "2.3");
        // The callback belongs to the window it ends. Deleting w at once would destroy the lambda
        // while it runs, so the deletion is put off.
        w->WhenClose = [w] { w->DeleteLater(); };
        w->Open();
    };
    about.WhenAction = [] {
        // A new window for each click, independent of one that is still open; its own WhenClose
        // disposes of it, as with the update window.
        auto* w = new lobby::AboutWnd;
        w->WhenClose = [w] { w->DeleteLater(); };
        w->Open();
    };
}

}  // namespace ctrls::example
