/*
 * Opens real prompt windows on an X display, answers them with synthetic clicks and keys, and
 * checks the results. ctrls::Prompt returns only once it is answered, so WhenShown sets up a timer
 * callback first, which finds the open prompt and acts on it while the call is still running. The
 * modeless notice needs no such help: its Popup returns, and the test drives it directly. The last
 * test shows the windows together and saves a screenshot.
 */
#include <gtest/gtest.h>
// X11 names before the kit's own Display.
#include "tests/support/XDisplay.h"
#include <cstdlib>
#include "ctrls/prompt/AboutWnd.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/UpdatePromptWnd.h"
#include "kit/core/TimeCallback.h"
#include "kit/image/PNGEncoder.h"
#include "skin/builtin/SkinLoading.h"
#include "tests/ctrls_windows/ExampleWindow.h"

using namespace kit;
using kit::test::WaitFor;

namespace {

ctrls::PromptDlgWnd__* OpenPrompt() {
    for (Ctrl* c : Ctrl::GetTopCtrls())
        if (auto* d = dynamic_cast<ctrls::PromptDlgWnd__*>(c)) return d;
    return nullptr;
}

// Child order decides the index, so 1 is the second answer. The window's own four boxes are told
// apart by address, since the cast alone could let them through.
std::vector<ctrls::AnimatePicButton*> Buttons(ctrls::PromptDlgWnd__& d) {
    std::vector<ctrls::AnimatePicButton*> out;
    for (Ctrl* c = d.GetFirstChild(); c; c = c->GetNext())
        if (auto* b = dynamic_cast<ctrls::AnimatePicButton*>(c);
            b && b != &d.minbox && b != &d.maxbox && b != &d.restorebox && b != &d.closebox)
            out.push_back(b);
    return out;
}

// Runs call, doing act once the prompt it opens is on the screen and active; a bound ends a
// prompt that nothing answered.
int WhenShown(kit::test::XDisplay& x, std::function<void(ctrls::PromptDlgWnd__&)> act, std::function<int()> call) {
    // Also the timer's key: its address identifies the callback when it is killed.
    bool done = false;
    kit::SetTimeCallback(-30, [&] {
        ctrls::PromptDlgWnd__* d = OpenPrompt();
        // Too early or already answered: leave it to a later tick.
        if (done || !d || !d->IsForeground()) return;
        // Set before acting, so a tick that arrives while act runs cannot answer twice.
        done = true;
        kit::test::Settle(*x);
        act(*d);
    }, &done);
    int bound = 0;
    kit::SetTimeCallback(15000, [] {
        // Differs from the 1, 0 and -1 the tests expect.
        if (auto* d = OpenPrompt()) d->Break(-99);
    }, &bound);
    int r = call();
    // The first callback refers to locals of this call, and the second would break into a later
    // prompt, so both must go before returning.
    kit::KillTimeCallback(&done);
    kit::KillTimeCallback(&bound);
    return r;
}

}  // namespace

TEST(PromptDisplay, AnsweredByClickEnterAndEscape) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    TopWindow owner;
    owner.FrameLess().SetRect(40, 40, 300, 200);
    owner.Open();
    auto click = [&](int i) {
        // i is copied because click has returned by the time this runs.
        return [&x, i](ctrls::PromptDlgWnd__& d) { x.Click(Buttons(d)[size_t(i)]->GetScreenRect().CenterPoint()); };
    };
    auto key = [&](KeySym k) { return [&x, k](ctrls::PromptDlgWnd__&) { x.Key(k); }; };
    auto ask = [&] { return ctrls::Prompt(&owner, "Question", Image(), "Keep the changes?", "&Yes", "&No", "Cancel"); };
    EXPECT_EQ(WhenShown(x, click(1), ask), 0) << "the second button";
    EXPECT_EQ(WhenShown(x, key(XK_Return), ask), 1) << "Enter: the first";
    EXPECT_EQ(WhenShown(x, key(XK_Escape), ask), -1) << "Escape: the third";
    EXPECT_EQ(WhenShown(x, key(XK_n), ask), 0) << "a letter: its access key";
    owner.Close();
}

TEST(PromptDisplay, ModelessNoticeDeletesItselfWhenAnswered) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    TopWindow owner;
    owner.FrameLess().SetRect(40, 300, 300, 200);
    owner.Open();
    int closed = 0, switched = 0;
    auto* notice = new ctrls::ModelessPrompt;
    // Turns null when the notice is destroyed, which the raw pointer cannot show.
    Ptr<Ctrl> alive(notice);
    notice->Popup(&owner, "提示", "The page signed you out.", Image(), [&] { ++closed; }, "确定", {}, "切换帐号",
                  [&] { ++switched; });
    ASSERT_TRUE(WaitFor([&] { return notice->IsForeground(); }));
    EXPECT_FALSE(owner.IsEnabled());
    kit::test::Settle(*x);
    x.Click(notice->button[1].GetScreenRect().CenterPoint());
    EXPECT_TRUE(WaitFor([&] { return !alive; })) << "deleted after the click";
    // The second button runs its own action, and the closing action runs as well.
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(owner.IsEnabled());
    owner.Close();
}

// The example window with every kind of prompt open on the built-in skin, saved for a person to
// look at.
TEST(PromptDisplay, ExampleWindowPicture) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    ctrls::example::ExampleWindow win;
    win.Open();
    win.tabs.SetActive(0);
    auto* notice = new ctrls::ModelessPrompt;
    // Otherwise the notice would disable win, as the test above checks for its owner.
    notice->SetDisableOwner(false);
    notice->Popup(&win, "提示", "The page signed you out. [^http://www.site.test/^ Sign in again]?", Image(), {}, "确定",
                  {}, "切换帐号");
    notice->SetRect(RectC(700, 30, notice->GetRect().Width(), notice->GetRect().Height()));
    lobby::UpdatePromptWnd update("[+75 Faster start-up.]&[+75 A new tab strip.]&", "2.3");
    update.Open();
    update.SetRect(RectC(700, 260, update.GetRect().Width(), update.GetRect().Height()));
    lobby::AboutWnd about;
    about.Open();
    about.SetRect(RectC(700, 700, about.GetRect().Width(), about.GetRect().Height()));
    ASSERT_TRUE(WaitFor([&] { return win.IsOpen() && notice->IsOpen(); }));
    kit::test::Settle(*x);
    Image shot;
    int r = WhenShown(x, [&](ctrls::PromptDlgWnd__& d) {
        d.SetRect(RectC(60, 520, d.GetRect().Width(), d.GetRect().Height()));
        kit::test::Settle(*x);
        // Taken inside the callback, while the prompt is still open; the Escape below ends it.
        shot = CaptureScreen(host::GetScreenRect());
        x.Key(XK_Escape);
    }, [&] { return ctrls::Prompt(&win, "Question", Image(), "Save the [* changes] before closing?", "&Yes", "&No"); });
    // With two buttons Escape gives the second one's 0, not the -1 of a three-button prompt.
    EXPECT_EQ(r, 0);
    ASSERT_FALSE(shot.IsEmpty());
    const char* dir = std::getenv("LOBBY_BINARY_DIR");
    String path = String(dir ? dir : ".") + "/ctrls_example_window.png";
    EXPECT_TRUE(PNGEncoder().SaveFile(path, shot)) << path;
    notice->Close();
}
