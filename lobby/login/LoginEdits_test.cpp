#include "lobby/login/LoginEdits.h"

#include <gtest/gtest.h>

#include "kit/ctrl/test/Headless.h"
#include "kit/draw/ImageDraw.h"

namespace lobby {
namespace {

using kit::test::HostOf;

class LoginEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::test::UseHeadless();
        window.Add(name.LeftPos(10, 174).TopPos(10, 26));
        window.Add(password.LeftPos(10, 174).TopPos(50, 26));
        password.Password();
        window.SetRect(kit::RectC(0, 0, 300, 120));
        window.Open();
        name.WhenTextChanged = [this](const kit::String& t) { changes.push_back(t); };
        name.WhenEnter = [this] { ++nameEnters; };
        password.WhenEnter = [this] { ++passwordEnters; };
    }
    void TearDown() override { window.Close(); }
    void Key(kit::dword key) { HostOf(window).SendKey(key); }

    kit::TopWindow window;
    DropChoiceWithSb name;
    ctrls::KeyCallbackCtrl<NodndEdit> password;
    std::vector<kit::String> changes;
    int nameEnters = 0, passwordEnters = 0;
};

// Up and Down go round the saved names, each step filling the box and telling the owner.
TEST_F(LoginEditsTest, UpAndDownGoRoundTheList) {
    name.SetFocus();
    Key(kit::K_DOWN);
    EXPECT_TRUE(changes.empty()) << "an empty list leaves the keys to the edit";
    for (const char* n : {"one", "two", "three"}) name.AddList(n);
    struct Step {
        kit::dword key;
        const char* before;
        const char* after;
    } steps[] = {
        {kit::K_DOWN, "", "one"},          // nothing chosen: the first
        {kit::K_UP, "typed", "three"},     // nothing chosen: the last
        {kit::K_DOWN, "two", "three"},
        {kit::K_DOWN, "three", "one"},     // after the last: the first
        {kit::K_UP, "one", "three"},       // before the first: the last
        {kit::K_UP, "three", "two"},
    };
    for (const Step& s : steps) {
        name.SetText(s.before);
        changes.clear();
        Key(s.key);
        EXPECT_EQ(name.GetText().ToString(), s.after) << s.before;
        EXPECT_EQ(changes, std::vector<kit::String>{s.after}) << s.before;
        EXPECT_FALSE(name.IsDropped());
    }
}

TEST_F(LoginEditsTest, EnterIsRaisedOnceAndInsertsNothing) {
    name.SetFocus();
    name.SetText("abc");
    Key(kit::K_ENTER);
    EXPECT_EQ(nameEnters, 1);
    EXPECT_EQ(name.GetText().ToString(), "abc");
    password.SetFocus();
    password.SetText("pw");
    Key(kit::K_ENTER);
    EXPECT_EQ(passwordEnters, 1);
    EXPECT_EQ(password.GetText().ToString(), "pw");
}

// Every edit and every set from code is told, the same text again included.
TEST_F(LoginEditsTest, EverySetAndEditIsTold) {
    name.SetText("same");
    name.SetText("same");
    name.SetFocus();
    Key(kit::K_END);
    Key('x');
    Key(kit::K_BACKSPACE);
    EXPECT_EQ(changes, (std::vector<kit::String>{"same", "same", "samex", "same"}));
}

// The password box never hands its text to the clipboard.
TEST_F(LoginEditsTest, PasswordNeverReachesTheClipboard) {
    kit::WriteClipboardText("before");
    password.SetFocus();
    password.SetText("secret");
    Key(kit::K_CTRL | kit::K_A);
    Key(kit::K_CTRL | kit::K_C);
    Key(kit::K_CTRL | kit::K_X);
    EXPECT_EQ(kit::ReadClipboardText(), "before");
    EXPECT_EQ(password.GetText().ToString(), "secret");
    EXPECT_TRUE(password.IsNoInputMethod());
}

// White only behind a plain row of the focused list; the text at the row's left edge.
TEST(DisplayClassSbTest, RowBackgrounds) {
    DisplayClassSb display;
    struct Case {
        std::uint32_t style;
        kit::Color expected;
    } cases[] = {
        {kit::Display::FOCUS, kit::White()},
        {kit::Display::FOCUS | kit::Display::CURSOR, DisplayClassSb::Marked()},
        {kit::Display::SELECT, DisplayClassSb::Marked()},
        {0, DisplayClassSb::Marked()},
    };
    for (const Case& c : cases) {
        kit::ImageDraw w(120, 20);
        display.Paint(w, kit::RectC(0, 0, 120, 20), kit::String("wide-name"), kit::Black(), kit::White(), c.style);
        kit::Image img = w.GetResult();
        kit::RGBA far = img[10][115];
        EXPECT_EQ(kit::Color(far.r, far.g, far.b), c.expected) << c.style;
        bool inkAtLeft = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 4; ++x)
                if (img[y][x].r < 100 && img[y][x].g < 100) inkAtLeft = true;
        EXPECT_TRUE(inkAtLeft) << "no indent";
    }
}

}  // namespace
}  // namespace lobby
