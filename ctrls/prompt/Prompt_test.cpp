#include <gtest/gtest.h>
#include <functional>
#include "base/config/Config.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/PromptLayout.h"
#include "ctrls/prompt/PromptSettings.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/shell/LaunchUrl.h"
#include "skin/binding/SkinBinding.h"

using namespace kit;
using namespace ctrls;

namespace {

host::HeadlessWindow& Host(Ctrl& c) { return *host::FindHeadlessWindow(c.GetHWND()); }

// The prompt open now (the last one opened).
PromptDlgWnd__* OpenPrompt() {
    auto tops = Ctrl::GetTopCtrls();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (auto* d = dynamic_cast<PromptDlgWnd__*>(*it)) return d;
    return nullptr;
}

// Runs the prompt call with answer done to the dialog once it is open; a bound keeps a wrong
// answer from hanging the run.
int Answer(std::function<void(PromptDlgWnd__&)> answer, std::function<int()> call) {
    host::SetBackend(host::Backend::HEADLESS);
    PostCallback([answer] {
        if (PromptDlgWnd__* d = OpenPrompt()) answer(*d);
    });
    int bound = 0;
    SetTimeCallback(10000, [] {
        if (PromptDlgWnd__* d = OpenPrompt()) d->Break(-99);
    }, &bound);
    int r = call();
    KillTimeCallback(&bound);
    return r;
}

void Key(PromptDlgWnd__& d, dword key) {
    if (key == K_ENTER) Host(d).SendKey(K_DELTA | 0x0D);
    Host(d).SendKey(key);
}

// The dialog's buttons in child order.
std::vector<AnimatePicButton*> Buttons(PromptDlgWnd__& d) {
    std::vector<AnimatePicButton*> out;
    for (Ctrl* c = d.GetFirstChild(); c; c = c->GetNext())
        if (auto* b = dynamic_cast<AnimatePicButton*>(c); b && b != &d.minbox && b != &d.maxbox &&
                                                       b != &d.restorebox && b != &d.closebox)
            out.push_back(b);
    return out;
}

void ClickButton(PromptDlgWnd__& d, int i) {
    Point p = Buttons(d)[size_t(i)]->GetScreenRect().CenterPoint() - d.GetScreenRect().TopLeft();
    Host(d).SendMouse({HOST_DOWN, HOST_LEFT, p, 0, K_MOUSELEFT, 1000});
    Host(d).SendMouse({HOST_UP, HOST_LEFT, p, 0, 0, 1010});
}

}  // namespace

TEST(Prompt, ResultsByButtonCountAndAnswer) {
    using Do = std::function<void(PromptDlgWnd__&)>;
    Do enter = [](PromptDlgWnd__& d) { Key(d, K_ENTER); };
    Do escape = [](PromptDlgWnd__& d) { Key(d, K_ESCAPE); };
    Do close = [](PromptDlgWnd__& d) { Host(d).SendCloseRequest(); };
    Do closebox = [](PromptDlgWnd__& d) { d.closebox.PseudoPush(); };
    Do letter_n = [](PromptDlgWnd__& d) { Key(d, 'n'); };
    auto click = [](int i) { return Do([i](PromptDlgWnd__& d) { ClickButton(d, i); }); };
    struct Case { const char* b1; const char* b2; const char* b3; Do answer; int result; const char* what; } cases[] = {
        {"OK", nullptr, nullptr, enter, 1, "one button: Enter"},
        {"OK", nullptr, nullptr, escape, 1, "one button: Escape pushes it too"},
        {"OK", nullptr, nullptr, close, 0, "one button: closed"},
        {"&Yes", "&No", nullptr, enter, 1, "two: Enter"},
        {"&Yes", "&No", nullptr, escape, 0, "two: Escape is the second"},
        {"&Yes", "&No", nullptr, closebox, 0, "two: close box"},
        {"&Yes", "&No", nullptr, letter_n, 0, "two: a letter is its access key"},
        {"&Yes", "&No", nullptr, click(0), 1, "two: click the first"},
        {"a", "b", "c", enter, 1, "three: Enter"},
        {"a", "b", "c", escape, -1, "three: Escape is the third"},
        {"a", "b", "c", close, -1, "three: closed"},
        {"a", "b", "c", click(1), 0, "three: click the second"},
        {nullptr, nullptr, nullptr, close, 0, "no button: closed"},
    };
    for (const Case& c : cases) {
        int r = Answer(c.answer, [&] { return Prompt(nullptr, "t", Image(), "question", c.b1, c.b2, c.b3); });
        EXPECT_EQ(r, c.result) << c.what;
    }
}

TEST(Prompt, TheWindowAndItsButtonsAreBoundToTheirNodes) {
    auto nodes_of = [](Ctrl* c) {
        std::vector<std::string> names;
        auto range = skin::GetSkinItems().equal_range(c);
        for (auto it = range.first; it != range.second; ++it) names.push_back(it->second.GetName());
        return names;
    };
    std::vector<std::string> window, buttons;
    Answer([&](PromptDlgWnd__& d) {
        window = nodes_of(&d);
        for (AnimatePicButton* b : Buttons(d))
            for (const std::string& n : nodes_of(b)) buttons.push_back(n);
        d.Break(5);
    }, [] { return Prompt(nullptr, "t", Image(), "q", "a", "b"); });
    EXPECT_EQ(window, (std::vector<std::string>{"window_prompt", "window_prompt"})) << "the window and its frame";
    EXPECT_EQ(buttons, (std::vector<std::string>{"prompt_button", "prompt_button"}));
}

TEST(Prompt, FocusGoesToTheLastButtonUnlessADefaultIsSet) {
    Ctrl* focused = nullptr;
    std::vector<AnimatePicButton*> buttons;
    Answer([&](PromptDlgWnd__& d) {
        buttons = Buttons(d);
        focused = Ctrl::GetFocusCtrl();
        d.Break(5);
    }, [] { return Prompt(nullptr, "t", Image(), "q", "a", "b", "c"); });
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(focused, buttons[2]);
    PromptSetDefaultButton(1);
    Answer([&](PromptDlgWnd__& d) {
        buttons = Buttons(d);
        focused = Ctrl::GetFocusCtrl();
        d.Break(5);
    }, [] { return Prompt(nullptr, "t", Image(), "q", "a", "b", "c"); });
    PromptSetDefaultButton(0);
    EXPECT_EQ(focused, buttons[0]);
}

TEST(Prompt, ASecondPromptOfTheSameOwnerClosesTheFirst) {
    host::SetBackend(host::Backend::HEADLESS);
    struct OwnerWindow : TopWindow, PromptOwner {} owner;
    owner.SetRect(0, 0, 200, 100);
    owner.Open();
    int inner = -5;
    int outer = Answer([&](PromptDlgWnd__&) {
        inner = Answer([](PromptDlgWnd__& d) { Key(d, K_ENTER); },
                       [&] { return Prompt(&owner, "second", Image(), "q", "&Yes", "&No"); });
    }, [&] { return Prompt(&owner, "first", Image(), "q", "&Yes", "&No"); });
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0) << "cancelled by the second";
    EXPECT_FALSE(owner.HasPrompt());
    owner.Close();
}

TEST(Prompt, AnOwnerGoneMeanwhileIsLeftAlone) {
    host::SetBackend(host::Backend::HEADLESS);
    struct OwnerWindow : TopWindow, PromptOwner {};
    auto* owner = new OwnerWindow;
    owner->SetRect(0, 0, 200, 100);
    owner->Open();
    int r = Answer([&](PromptDlgWnd__& d) {
        delete owner;
        Key(d, K_ENTER);
    }, [&] { return Prompt(owner, "t", Image(), "q", "OK"); });
    EXPECT_EQ(r, 1);
}

TEST(Prompt, TheRememberBoxStoresTheAnswerAndLinksOpenInTheBrowser) {
    std::vector<std::string> opened;
    SetUrlOpener([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    int r = Answer([](PromptDlgWnd__& d) {
        for (Ctrl* c = d.GetFirstChild(); c; c = c->GetNext())
            if (auto* o = dynamic_cast<ctrls::Option*>(c)) o->Set(1);
        for (Ctrl* c = d.GetFirstChild(); c; c = c->GetNext())
            if (auto* t = dynamic_cast<RichTextCtrl*>(c)) t->WhenLink("http://www.site.test/help");
        Key(d, K_ENTER);
    }, [] {
        return PromptCore(nullptr, "test.prompt.remember", [](const String& u) { LaunchUrl(u); }, "t", Image(), "q",
                          true, "&Yes", "&No", nullptr, 0, Image(), Image(), Image());
    });
    SetUrlOpener(nullptr);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(qvbase::Config::Instance().GetString("test.prompt.remember"), "1");
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.site.test/help"});
}

namespace {

PromptMeasures Measures(int text_width, int text_height) {
    PromptMeasures m;
    m.font_cy = 10;
    m.button = Size(72, 24);
    m.text_width = text_width;
    m.text_height = [text_height](int) { return text_height; };
    m.scroll_bar = 16;
    return m;
}

}  // namespace

TEST(PromptLayout, WidthsHeightsAndButtonPlaces) {
    // Empty text and no width: 350 wide before the margins of two font heights.
    PromptMeasures m = Measures(0, 12);
    m.label_widths = {20};
    PromptPlan p = PlanModalPrompt(m);
    EXPECT_EQ(p.size.cx, 350 + 20 + 16 + 10);
    EXPECT_EQ(p.text.Width(), 350 + 16 + 10);
    EXPECT_EQ(p.size.cy, 12 + 48 + 30);
    EXPECT_EQ(p.text, RectC(16, 8 + 30, 376, 12));
    EXPECT_EQ(p.buttons[0], LogPos(Ctrl::PosLeft(396 - 72 - 10, 72), Ctrl::PosBottom(8 - 5, 24)));

    // A long text is held to 580 less the scroll bar and a font height, then given that room.
    m = Measures(5000, 2000);
    m.label_widths = {20, 20, 20};
    m.icon = Size(32, 32);
    p = PlanModalPrompt(m);
    EXPECT_EQ(p.size.cx, 580 - 16 - 10 + 16 + 10);
    EXPECT_EQ(p.text.Height(), 400) << "taller text scrolls";
    EXPECT_EQ(p.text.left, 16 + 32);
    EXPECT_EQ(p.icon, RectC(8, 38, 32, 32));
    // Right-aligned: three buttons 5 apart, ending 10 before the edge.
    EXPECT_EQ(p.buttons[0].x.GetA(), 580 - 10 - (3 * 72 + 2 * 5));
    EXPECT_EQ(p.buttons[2].x.GetA() - p.buttons[1].x.GetA(), 72 + 5);

    // Centred buttons; a label wider than the button widens every button.
    m = Measures(100, 12);
    m.label_widths = {100, 20};
    m.layout.mode = 0;
    p = PlanModalPrompt(m);
    EXPECT_EQ(p.button_width, 120);
    EXPECT_EQ(p.buttons[0].x.GetA(), (p.size.cx - 5 - 240) / 2);

    // The modeless notice: at most 550 wide before the scroll-bar room.
    m = Measures(5000, 20);
    m.label_widths = {20};
    m.second_height = [](int) { return 30; };
    p = PlanModelessPrompt(m);
    EXPECT_EQ(p.size.cx, 550 + 16 + 10);
    EXPECT_EQ(p.size.cy, 48 + 20 + 30 + 20 + 30);
    EXPECT_EQ(p.second_text.y.GetA(), 8 + 30 + 20 + 20);
}

TEST(ModelessPrompt, ButtonsRunTheirActionThenCloseOnceAndDeleteTheWindow) {
    host::SetBackend(host::Backend::HEADLESS);
    TopWindow owner;
    owner.SetRect(0, 0, 200, 100);
    owner.Open();
    std::vector<std::string> log;
    auto* p = new ModelessPrompt;
    Ptr<Ctrl> alive(p);
    p->Popup(&owner, "提示", "signed out", Image(), [&] { log.push_back(owner.IsEnabled() ? "close:enabled" : "close"); },
             "确定", [&] { log.push_back("a1"); }, "切换帐号", [&] { log.push_back("a2"); });
    EXPECT_TRUE(p->IsTopMost());
    EXPECT_FALSE(owner.IsEnabled()) << "the owner waits";
    EXPECT_TRUE(p->IsOpen());
    p->button[1].PseudoPush();
    p->Key(K_ESCAPE, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "close:enabled"}));
    EXPECT_TRUE(owner.IsEnabled());
    Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(alive) << "deleted once closed";
    owner.Close();
}

TEST(ModelessPrompt, EscapeAndTheCloseBoxRunNoActionAndANullFirstButtonIsOK) {
    host::SetBackend(host::Backend::HEADLESS);
    for (int way = 0; way < 2; ++way) {
        TopWindow owner;
        owner.SetRect(0, 0, 200, 100);
        owner.Open();
        std::vector<std::string> log;
        auto* p = new ModelessPrompt;
        Ptr<Ctrl> alive(p);
        p->SetDisableOwner(way == 1);
        p->Popup(&owner, "t", "q", Image(), [&] { log.push_back("close"); }, nullptr, [&] { log.push_back("a1"); });
        EXPECT_EQ(p->button[0].GetLabel(), "确定");
        EXPECT_FALSE(p->button[1].GetParent()) << "only present buttons";
        EXPECT_EQ(owner.IsEnabled(), way == 0);
        if (way == 0)
            Host(*p).SendKey(K_ESCAPE);
        else
            p->closebox.PseudoPush();
        EXPECT_EQ(log, std::vector<std::string>{"close"});
        Ctrl::ProcessDeferredDeletes();
        EXPECT_FALSE(alive);
        owner.Close();
    }
}
