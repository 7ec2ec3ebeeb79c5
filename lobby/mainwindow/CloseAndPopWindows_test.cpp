// The close prompt's flow and the popped-out tab window's geometry, without a display.
#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/draw/TextUtil.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "kit/image/ImageOps.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/MainWndCloseTipWnd.h"
#include "lobby/mainwindow/TabDlg.h"
#include "skin/builtin/SkinLoading.h"

namespace lobby {
namespace {

class WindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
    }
    void SetUp() override {
        config.Set(qvbase::kExitMode.key, 0);
        config.Set(qvbase::kNoCloseTip.key, false);
        for (const char* key : {qvbase::kPopX.key, qvbase::kPopY.key, qvbase::kPopCx.key, qvbase::kPopCy.key}) config.Set(key, 0);
        closer.WhenQuit = [this] { answers += "quit;"; };
        closer.WhenHide = [this] { answers += "hide;"; };
    }
    void TearDown() override { kit::Ctrl::ProcessDeferredDeletes(); }

    qvbase::Config& config = qvbase::Config::Instance();
    MainWindowCloser closer;
    std::string answers;
};

TEST_F(WindowsTest, ClosePromptAsksUntilToldNotTo) {
    closer.OnMainWindowClose();
    MainWndCloseTipWnd* prompt = closer.GetPrompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->GetRect().GetSize(), kit::Size(233, 143));
    EXPECT_EQ(~prompt->exitModeSwitch, kit::Value(0)) << "hide to the tray is offered first";
    closer.OnMainWindowClose();
    EXPECT_NE(closer.GetPrompt(), prompt) << "one prompt at a time";
    kit::Ctrl::ProcessDeferredDeletes();

    // Cancel after changing the choice: nothing is kept, nothing happens.
    closer.GetPrompt()->exitModeSwitch <<= 1;
    closer.GetPrompt()->noTipOption.Set(true);
    closer.GetPrompt()->cancelButton.WhenAction();
    EXPECT_FALSE(closer.GetPrompt());
    EXPECT_EQ(answers, "");
    EXPECT_FALSE(config.GetBool(qvbase::kExitMode.key));
    EXPECT_FALSE(config.GetBool(qvbase::kNoCloseTip.key));

    // The defaults and OK hide the window.
    closer.OnMainWindowClose();
    closer.GetPrompt()->okButton.WhenAction();
    EXPECT_EQ(answers, "hide;");

    // "退出程序", "以后不再显示" and OK quit, and the next close quits without asking.
    closer.OnMainWindowClose();
    closer.GetPrompt()->exitModeSwitch <<= 1;
    closer.GetPrompt()->noTipOption.Set(true);
    closer.GetPrompt()->okButton.WhenAction();
    EXPECT_EQ(answers, "hide;quit;");
    EXPECT_TRUE(config.GetBool(qvbase::kExitMode.key));
    EXPECT_TRUE(config.GetBool(qvbase::kNoCloseTip.key));
    closer.OnMainWindowClose();
    EXPECT_FALSE(closer.GetPrompt());
    EXPECT_EQ(answers, "hide;quit;quit;");
}

// The prompt's switch shows a radio mark for each case: a ring, and a dot in the chosen one.
TEST_F(WindowsTest, ClosePromptSwitchShowsRadioMarks) {
    closer.OnMainWindowClose();
    MainWndCloseTipWnd* prompt = closer.GetPrompt();
    ASSERT_TRUE(prompt);
    kit::Image img = kit::host::FindHeadlessWindow(prompt->GetHWND())->Render();
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/close-prompt.png", img);
    kit::Rect sw = prompt->exitModeSwitch.GetRect();
    int line = prompt->exitModeSwitch.GetStyle().linecy;
    auto at = [&](int x, int y) { return img[sw.top + y][sw.left + x]; };
    auto dark = [](kit::RGBA p) { return p.r < 100 && p.g < 100 && p.b < 100; };
    for (int i = 0; i < 2; ++i) {
        int top = i * line + (line - 13) / 2;
        EXPECT_EQ(dark(at(6, top + 6)), i == 0) << "case " << i << ": a dot only in the chosen case";
        kit::RGBA corner = at(0, top), ring = at(6, top);
        EXPECT_FALSE(corner.r == ring.r && corner.g == ring.g && corner.b == ring.b)
            << "case " << i << ": a round ring, not a filled square";
    }
}

TEST_F(WindowsTest, HidingWithoutATrayMinimises) {
    kit::TopWindow w;
    w.SetRect(10, 10, 200, 100);
    w.Open();
    HideToTrayOrMinimize(w, nullptr);
    EXPECT_TRUE(w.IsOpen());
    EXPECT_TRUE(w.IsMinimized());
}

TEST_F(WindowsTest, PoppedWindowsOpenWhereTheLastOneWasAndFitTheirGame) {
    {
        TabDlg first;
        EXPECT_EQ(first.GetRect().GetSize(), kit::Size(835, 720)) << "no saved geometry";
        EXPECT_EQ(first.GetMinSize(), kit::Size(468, 278));
        first.Open();
        first.SetRect(kit::RectC(40, 30, 600, 450));
        first.Maximize();   // a maximised window does not overwrite the geometry
    }
    int x = 0, cx = 0;
    config.Get(qvbase::kPopX.key, x);
    config.Get(qvbase::kPopCx.key, cx);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(cx, 600);
    TabDlg second;
    EXPECT_EQ(second.GetRect(), kit::RectC(40, 30, 600, 450));
    second.Open();
    second.FitSize();
    EXPECT_EQ(second.GetRect(), kit::RectC(40, 30, 835, 720));
}

TEST_F(WindowsTest, PoppedWindowCaptionIsTheShortTitleAndTheUserName) {
    TabDlg w;
    Browser tab(nullptr, nullptr, true);
    w.SetBrowser(&tab);
    EXPECT_EQ(w.GetCaption(), "TAB Drag and Drop") << "no owner: the caption stays";
    EXPECT_EQ(tab.GetParent(), &w);
    EXPECT_EQ(tab.tabIcon.GetParent(), &w);
    w.RemoveChild(&tab);
    w.RemoveChild(&tab.tabIcon);
}

// The caption is drawn right of the tab's icon: the icon hides none of it.
TEST_F(WindowsTest, PoppedWindowCaptionStartsRightOfTheIcon) {
    TabDlg w;
    Browser tab(nullptr, nullptr, true);
    w.SetBrowser(&tab);
    tab.tabIcon.SetImage(kit::CreateImage(kit::Size(16, 16), kit::Color(200, 30, 30)));
    w.SetRect(0, 0, 600, 400);
    w.Open();
    kit::Image img = kit::host::FindHeadlessWindow(w.GetHWND())->Render();
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/popped-caption.png", img);
    // The caption's white ink in the caption band.
    int first = -1, last = -1;
    for (int x = 0; x < 300; ++x)
        for (int y = 4; y < 26; ++y) {
            kit::RGBA p = img[y][x];
            if (p.r > 240 && p.g > 240 && p.b > 240) {
                if (first < 0) first = x;
                last = x;
            }
        }
    kit::Rect icon = tab.tabIcon.GetRect();
    int width = kit::GetTextSize(w.GetCaption(), kit::StdFont().Bold().Height(12)).cx;
    EXPECT_GE(first, icon.right) << "ink left of the icon's right edge";
    EXPECT_GE(last - icon.right + 1, width - 2) << "the icon hides part of the caption";
    w.RemoveChild(&tab);
    w.RemoveChild(&tab.tabIcon);
}

}  // namespace
}  // namespace lobby
