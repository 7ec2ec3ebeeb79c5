#include <gtest/gtest.h>
#include "kit/ctrl/test/Headless.h"

namespace kit {
namespace {

struct FocusTree : ::testing::Test {
    void SetUp() override {
        test::UseHeadless();
        win.SetRect(0, 0, 200, 100);
        win << panel.SetRect(0, 0, 200, 100);
        panel << a.SetRect(0, 0, 10, 10) << b.SetRect(20, 0, 10, 10) << c.SetRect(40, 0, 10, 10);
        a.WantFocus();
        b.WantFocus();
        c.WantFocus();
        panel.shared = a.shared = b.shared = c.shared = &log;
        win.Open();
        log.clear();
    }
    void TearDown() override { win.Close(); }
    std::string Take() { return test::TakeLog(log); }
    bool Send(dword key) { return test::HostOf(win).SendKey(key); }
    TopWindow win;
    test::Recorder panel{"p"}, a{"a"}, b{"b"}, c{"c"};
    std::vector<std::string> log;
};

TEST_F(FocusTree, FocusMovesWithNoticesToParents) {
    EXPECT_TRUE(a.SetFocus());
    EXPECT_EQ(Take(), "a:gotfocus; p:childgot");
    EXPECT_TRUE(b.SetFocus());
    EXPECT_EQ(Take(), "a:lostfocus; p:childlost; b:gotfocus; p:childgot");
    EXPECT_TRUE(b.HasFocus());
    EXPECT_TRUE(panel.HasFocusDeep());
}

TEST_F(FocusTree, KeysGoToFocusThenParentsThenHotKeys) {
    b.SetFocus();
    Take();
    c.hotkey = K_ALT | K_W;
    EXPECT_EQ(K_ALT | K_W, 589911u);  // stored hot keys keep their numbers
    EXPECT_TRUE(Send(K_ALT | K_W));
    EXPECT_EQ(Take(), "b:key 589911; p:key 589911; c:hotkey");
    panel.accept_keys = true;
    EXPECT_TRUE(Send('x'));
    EXPECT_EQ(Take(), "b:key 120; p:key 120");
}

TEST_F(FocusTree, TabCyclesThroughControlsThatWantFocus) {
    a.SetFocus();
    b.Disable();
    EXPECT_TRUE(Send(K_TAB));
    EXPECT_TRUE(c.HasFocus());
    EXPECT_TRUE(Send(K_TAB));
    EXPECT_TRUE(a.HasFocus());
    EXPECT_TRUE(Send(K_SHIFT_TAB));
    EXPECT_TRUE(c.HasFocus());
}

TEST_F(FocusTree, HidingOrRemovingTheFocusMovesItAway) {
    b.SetFocus();
    b.Hide();
    EXPECT_FALSE(b.HasFocus());
    EXPECT_TRUE(win.HasFocus());
    c.SetFocus();
    panel.RemoveChild(&c);
    EXPECT_EQ(Ctrl::GetFocusCtrl(), nullptr);
    panel << c;
}

TEST_F(FocusTree, WindowRemembersFocusAcrossDeactivation) {
    b.SetFocus();
    test::HostOf(win).SendFocus(false);
    EXPECT_FALSE(b.HasFocus());
    test::HostOf(win).SendFocus(true);
    EXPECT_TRUE(b.HasFocus());
}

TEST_F(FocusTree, FocusSetBeforeOpeningIsTakenOnOpen) {
    TopWindow other;
    test::Recorder x("x");
    other.SetRect(0, 0, 50, 50);
    other << x.SetRect(0, 0, 10, 10);
    x.SetFocus();
    EXPECT_FALSE(x.HasFocus());
    other.Open();
    EXPECT_TRUE(x.HasFocus());
    other.Close();
}

TEST(KeyDesc, NamesKeysWithModifiers) {
    struct {
        dword key;
        const char* desc;
    } cases[] = {
        {K_ALT | K_W, "Alt+W"}, {K_CTRL | K_SHIFT | K_A, "Ctrl+Shift+A"}, {K_F1, "F1"}, {K_F12, "F12"},
        {K_ENTER, "Enter"}, {K_SPACE, "Space"}, {K_ESCAPE, "Esc"}, {K_CTRL | K_DELETE, "Ctrl+Delete"},
        {K_NUMPAD0 + 5, "Num 5"}, {K_9, "9"}, {'a', "a"}, {0, ""},
    };
    for (auto& c : cases) EXPECT_EQ(GetKeyDesc(c.key), c.desc) << c.key;
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST_F(FocusTree, InputMethodIsOffWhileAPasswordBoxHasFocus) {
    b.NoInputMethod();
    a.SetFocus();
    EXPECT_TRUE(test::HostOf(win).input_method);
    b.SetFocus();
    EXPECT_FALSE(test::HostOf(win).input_method);
    c.SetFocus();
    EXPECT_TRUE(test::HostOf(win).input_method);
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST_F(FocusTree, InputMethodLearnsWhereTheCaretIs) {
    b.SetCaret(3, 1, 1, 8);  // b sits at (20, 0) in a window whose view starts at its corner
    b.SetFocus();
    EXPECT_EQ(test::HostOf(win).input_cursor, RectC(23, 1, 1, 8));
}

TEST_F(FocusTree, AcceptBreakAsksTheControlsFirst) {
    struct Refuser : Ctrl {
        bool Accept() override { return ok; }
        bool ok = false;
    } refuser;
    win << refuser;
    EXPECT_FALSE(win.AcceptBreak(IDOK));
    refuser.ok = true;
    EXPECT_TRUE(win.AcceptBreak(IDOK));
    EXPECT_EQ(win.GetExitCode(), IDOK);
}

}  // namespace
}  // namespace kit
