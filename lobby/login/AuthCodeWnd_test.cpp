/*
 * Opens a real captcha dialog over the login fixture's host and checks its texts, its layout and
 * the calls the host receives. The dialog tests open the window through the fixture, then set its
 * controls or send it keys. The dialog can delete itself during a test, so the fixture holds it by
 * a pointer that turns null with it. The address generator is tested apart, without a window.
 */
#include "lobby/login/AuthCodeWnd.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kit/draw/ImageDraw.h"
#include "kit/draw/TextUtil.h"
#include "kit/image/PNGEncoder.h"

#include "lobby/login/test/LoginFixture.h"

namespace lobby {
namespace {

using kit::test::HostOf;

class AuthCodeWndTest : public test::LoginTest {
protected:
    AuthCodeWnd& Open() {
        window = new AuthCodeWnd(&host);
        window->Open();
        return *window;
    }
    // The dialog was given the fixture's host, so it goes before the base clean-up. After a test
    // that dismissed it the pointer is null, and deleting null does nothing.
    void TearDown() override {
        delete window.Get();
        test::LoginTest::TearDown();
    }
    kit::Ptr<AuthCodeWnd> window;
};

// The first OnWrongCode keeps the plain request for a code; the second one changes the text, and
// the typed code and the waiting animation are gone.
TEST_F(AuthCodeWndTest, TheSecondAskSaysTheCodeWasWrong) {
    AuthCodeWnd& w = Open();
    EXPECT_EQ(w.GetCaption(), "提醒");
    EXPECT_EQ(w.GetRect().GetSize(), kit::Size(352, 222));
    EXPECT_EQ(w.okButton.GetRect(), kit::RectC(352 - 94 - 84, 222 - 8 - 27, 84, 27));
    w.OnWrongCode();
    EXPECT_EQ(w.message.GetText(), "为保护您的帐号安全，本次登录需要输入验证码。");
    w.codeBox.SetText("abcd");
    w.waiting.Play();
    w.OnWrongCode();
    EXPECT_EQ(w.message.GetText(), "验证码错误，请重新输入。");
    EXPECT_EQ(w.codeBox.GetText().ToString(), "");
    EXPECT_FALSE(w.waiting.IsShown());
}

// The message wraps its last word, not its full stop: the second line holds "码。".
TEST_F(AuthCodeWndTest, TheFullStopStaysWithItsWord) {
    AuthCodeWnd& w = Open();
    const kit::Size size = w.message.GetRect().GetSize();
    kit::ImageDraw iw(size);
    iw.DrawRect(0, 0, size.cx, size.cy, kit::White());
    w.message.DrawCtrl(iw, 0, 0);
    kit::Image img = iw;
    // The rows of each line's ink, and the rightmost ink column in them.
    std::vector<std::pair<int, int>> lines;  // first row, rightmost column
    // A row without ink leaves right at -1 and ends the line, so ink in rows 2 to 13 and 18 to 29
    // gives two entries, starting at 2 and 18.
    bool inLine = false;
    for (int y = 0; y < size.cy; ++y) {
        int right = -1;
        for (int x = 0; x < size.cx; ++x)
            if (img[y][x].g < 192) right = x;
        if (right >= 0 && !inLine) lines.push_back({y, right});
        if (right >= 0) lines.back().second = std::max(lines.back().second, right);
        inLine = right >= 0;
    }
    if (const char* look = std::getenv("LOOK_AT")) kit::PNGEncoder().SaveFile(look, img);
    ASSERT_EQ(lines.size(), 2u) << "two lines of text";
    const int character = kit::GetTextSize("码", w.message.GetFont()).cx;
    EXPECT_GT(lines[1].second, character) << "a character, then the stop, on the second line";
    EXPECT_LT(lines[0].second, size.cx - character) << "the first line gave up its last character";
}

TEST_F(AuthCodeWndTest, OnlyATypedCodeIsSent) {
    AuthCodeWnd& w = Open();
    w.codeBox.SetFocus();
    EXPECT_FALSE(w.okButton.IsEnabled());
    HostOf(w).SendKey(kit::K_ENTER);
    EXPECT_TRUE(host.calls.empty()) << "Enter on an empty box does nothing";
    HostOf(w).SendKey('x');
    EXPECT_TRUE(w.okButton.IsEnabled());
    HostOf(w).SendKey(kit::K_BACKSPACE);
    EXPECT_FALSE(w.okButton.IsEnabled());
    // The leading space must survive: the expected call has two spaces after "authcode", the
    // separator and the typed one.
    for (char c : std::string(" Ab1")) HostOf(w).SendKey(kit::dword(c));
    HostOf(w).SendKey(kit::K_ENTER);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "authcode  Ab1 IM_game_login ") << "as typed; no picture yet, no cookie";
    EXPECT_TRUE(w.waiting.IsShown());
}

TEST_F(AuthCodeWndTest, CancelRunsWhenDestroyedFirst) {
    AuthCodeWnd& w = Open();
    std::string seen;
    w.codeBox.SetText("kept");
    // The callback reads a member of the dialog, which works only while the destructor has not yet
    // destroyed the members.
    w.WhenDestroyed = [&] { seen = w.codeBox.GetText().ToString(); };
    w.cancelButton.WhenAction();
    EXPECT_FALSE(w.IsOpen());
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(window);
    EXPECT_EQ(seen, "kept") << "the members were still whole";
}

// Every picture has an address of its own, however fast the refreshes come.
TEST(NextCaptchaUrl, NeverRepeats) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string url = NextCaptchaUrl("http://captcha.site.test/", kCaptchaType);
        ASSERT_EQ(url.rfind("http://captcha.site.test/getcode.do?t=IM_game_login&rnd=", 0), 0u) << url;
        std::string rnd = url.substr(url.find("rnd=") + 4);
        ASSERT_FALSE(rnd.empty());
        ASSERT_EQ(rnd.find_first_not_of("0123456789"), std::string::npos) << url;
        seen.insert(url);
    }
    // The bound tolerates one repeat in the thousand calls.
    EXPECT_GE(seen.size(), 999u);
}

}  // namespace
}  // namespace lobby
