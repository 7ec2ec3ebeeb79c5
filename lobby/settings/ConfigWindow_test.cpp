/*
 * Drives the real settings window on the headless backend, against the process-wide settings
 * loaded from a file in a temporary folder. The fixture records each settings change in order and
 * replaces the save question with a counted, preset answer. Tests change options through Tick,
 * press buttons by calling their handlers, then compare the settings in memory with the text of
 * the file, because Apply touches only the first. Deletions put off by DeleteLater happen only
 * when a test runs ProcessDeferredDeletes.
 */
#include "lobby/settings/ConfigWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "kit/image/PNGEncoder.h"
#include "skin/builtin/SkinLoading.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace lobby {
namespace {

qvbase::Config& Settings() { return qvbase::Config::Instance(); }

// The has_slots base is what lets the fixture connect OnChanged to the settings' signal.
class ConfigWindowTest : public ::testing::Test, public sigslot::has_slots<sigslot::single_threaded> {
protected:
    void SetUp() override {
        // Chosen before any window is made, so that none needs a display.
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        Use({{qvbase::kSoundOff.key, "0"},
             {qvbase::kBossKeyOption.key, "1"},
             {qvbase::kTimeRemindOn.key, "1"},
             {qvbase::kBossKeyEnabled.key, "1"},
             {qvbase::kBossKey.key, "589911"}});
        // Connected after the first Use, so the starting values are not recorded as changes.
        Settings().SignalChanged.connect(this, &ConfigWindowTest::OnChanged);
    }
    // The settings outlive the fixture, so its slot is disconnected first and the file name is
    // cleared last. In between, windows still waiting for deletion go while the temporary folder
    // exists.
    void TearDown() override {
        Settings().SignalChanged.disconnect(this);
        window.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        Settings().Set(qvbase::kRunConfigFile.key, std::string());
    }
    // The settings file holds exactly these keys, loaded; Flush writes it back.
    void Use(std::vector<std::pair<std::string, std::string>> keys) {
        std::ofstream f(file);
        f << "main\n{\n";
        // substr(5) drops the "main." prefix, as the section is already open: "main.boss-key"
        // becomes the line boss-key "589911". Keys of another section would not fit here.
        for (auto& [k, v] : keys) f << "    " << k.substr(5) << " \"" << v << "\"\n";
        f << "}\n";
        // Closed before loading, so that the buffered text is in the file when Load reads it.
        f.close();
        ASSERT_TRUE(Settings().Load(file));
        Settings().Set(qvbase::kRunConfigFile.key, file);
        // Last, so that whatever the Load and Set above signalled does not count as a change made
        // by the window.
        changed.clear();
    }
    void OnChanged(const std::string& key, const std::string& value) { changed.push_back(key + "=" + value); }
    // Replaces the window of an earlier call, so references from that call dangle afterwards. The
    // new window is built before the old one is destroyed.
    ConfigWindow& Open() {
        window = std::make_unique<ConfigWindow>();
        window->askSave = [this] {
            ++asked;
            return answer;
        };
        window->Open();
        return *window;
    }
    // Plays a click: the state changes first, so the action's handlers already read the new one.
    static void Tick(ctrls::Option& o, bool on) {
        o.Set(on);
        o.WhenAction();
    }
    std::string FileText() const { return testsupport::ReadText(file); }

    // Must stay the first of these members: the environment overrides and the file name are built
    // from it.
    testsupport::TempDir dir;
    // Sends the autostart entry into the temporary folder instead of the user's own configuration.
    testsupport::ScopedEnv home{"XDG_CONFIG_HOME", dir.File("xdg")};
    testsupport::ScopedEnv system{"XDG_CONFIG_DIRS", dir.File("etc")};
    std::string file = dir.File("lobby.conf");
    std::vector<std::string> changed;
    std::unique_ptr<ConfigWindow> window;
    int asked = 0;
    bool answer = false;
};

TEST_F(ConfigWindowTest, PagesShowTheSettings) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> keys;
        bool bossOn;
        // What the key field shows: 131153 comes back as stored, while a missing key or "w" gives
        // the default 589911 and leaves the option off, although main.boss-key-enabled is 1. The
        // second row has the two enable settings disagree, and main.boss-key-enabled wins.
        int key;
        bool fieldEnabled;
    } cases[] = {
        // The client's defaults of a fresh profile.
        {{{qvbase::kBossKeyOption.key, "1"}, {qvbase::kBossKeyEnabled.key, "1"}, {qvbase::kBossKey.key, "589911"},
          {qvbase::kTimeRemindOn.key, "1"}, {qvbase::kSoundOff.key, "0"}},
         true, 589911, true},
        {{{qvbase::kBossKeyOption.key, "0"}, {qvbase::kBossKeyEnabled.key, "1"}, {qvbase::kBossKey.key, "131153"}}, true, 131153,
         true},
        {{{qvbase::kBossKeyOption.key, "1"}, {qvbase::kBossKeyEnabled.key, "1"}}, false, 589911, false},
        {{{qvbase::kBossKeyEnabled.key, "1"}, {qvbase::kBossKey.key, "w"}}, false, 589911, false},
        {{{qvbase::kBossKeyEnabled.key, "0"}, {qvbase::kBossKey.key, "589911"}}, false, 589911, false},
    };
    for (const Case& c : cases) {
        Use(c.keys);
        ConfigWindow& w = Open();
        const char* at = c.keys.size() > 1 ? c.keys[1].second.c_str() : "";
        EXPECT_EQ(w.audioPanel.bossKeyOn.Get(), c.bossOn ? 1 : 0) << at;
        EXPECT_EQ(w.audioPanel.keyField.GetKey(), c.key) << at;
        EXPECT_EQ(w.audioPanel.keyField.IsEnabled(), c.fieldEnabled) << at;
        EXPECT_FALSE(w.applyButton.IsEnabled()) << "loading is no change";
    }
    // Still the window of the last row, whose file names neither an exit mode nor an autostart.
    ConfigWindow& w = *window;
    EXPECT_EQ(w.GetCaption(), "系统设置");
    EXPECT_TRUE(w.IsTopMost() && w.IsToolWindow());
    EXPECT_EQ(w.tabs.GetActiveIndex(), 0);
    EXPECT_EQ(w.tabs.GetTab(1).GetLabel(), "声音热键\t");
    EXPECT_EQ(w.configPanel.exitMode.GetData(), kit::Value(0));
    EXPECT_FALSE(w.configPanel.autoRun.Get()) << "no autostart entry";
    // Left 488 - 174 - 75 = 239 and top 378 - 8 - 20 = 350.
    EXPECT_EQ(w.okButton.GetRect(), kit::RectC(488 - 174 - 75, 378 - 8 - 20, 75, 20));
}

// OK writes what changed (the boss key's pair always, enable first) and the file.
TEST_F(ConfigWindowTest, OkSavesAndFlushes) {
    ConfigWindow& w = Open();
    Tick(w.audioPanel.bossKeyOn, false);
    EXPECT_FALSE(w.audioPanel.keyField.IsEnabled()) << "the key field follows the option";
    EXPECT_TRUE(w.applyButton.IsEnabled());
    w.OnOk();
    // The option writes its own key first, then the boss-key control, added to the page after it,
    // writes its pair. The untouched sound and reminder options write nothing.
    EXPECT_EQ(changed, (std::vector<std::string>{"main.enabled_bosskey=0", "main.boss-key-enabled=0",
                                                 "main.boss-key=589911"}));
    EXPECT_EQ(Settings().GetString(qvbase::kBossKeyOption.key), "0");
    EXPECT_EQ(Settings().GetString(qvbase::kBossKeyEnabled.key), "0");
    // Use puts values in quotes, so this unquoted form can only come from the flush.
    EXPECT_NE(FileText().find("boss-key-enabled 0"), std::string::npos) << FileText();
    EXPECT_FALSE(w.IsOpen());

    // Nothing changed: only the boss key's pair is written, as always.
    changed.clear();
    // Opens on the values the first OK left in the settings, hence the 0 below; w is gone from
    // here on.
    Open().OnOk();
    EXPECT_EQ(changed, (std::vector<std::string>{"main.boss-key-enabled=0", "main.boss-key=589911"}));
}

TEST_F(ConfigWindowTest, CancelAndCloseBox) {
    // Each row turns soundoff from 0 to 1 and then leaves the window. Unsaved, the change brings
    // one question, whose answer decides for settings and file alike. In the third row Apply has
    // already stored it, so nothing is asked and the file keeps its old text.
    struct Case {
        bool apply;     // Apply pressed after the change
        bool yes;       // the answer to the prompt
        bool closeBox;  // the caption's box instead of "取消"
        int asked;
        const char* soundoff;  // afterwards, in the settings
        bool inFile;           // and written to the file
    } cases[] = {
        {false, false, false, 1, "0", false},
        {false, true, false, 1, "1", true},
        {true, false, false, 0, "1", false},
        {false, true, true, 1, "1", true},
        {false, false, true, 1, "0", false},
    };
    for (const Case& c : cases) {
        // Starts each row from 0 again, since an earlier row may have left 1 in the settings.
        Use({{qvbase::kSoundOff.key, "0"}});
        asked = 0;
        answer = c.yes;
        // Not held by the fixture's unique_ptr: Cancel makes the window delete itself, and a
        // second owner would delete it twice.
        ConfigWindow* w = new ConfigWindow;
        w->askSave = [this] {
            ++asked;
            return answer;
        };
        kit::Ptr<ConfigWindow> held = w;
        w->Open();
        Tick(w->audioPanel.soundOff, true);
        if (c.apply) w->OnApply();
        EXPECT_EQ(w->applyButton.IsEnabled(), !c.apply);
        if (c.closeBox) {
            // This window did not come from OpenFromMenu, so no deletion is attached to its close
            // box and the test deletes it.
            w->WhenClose();
            EXPECT_TRUE(held) << "the close box leaves the window to its owner";
            delete w;
        } else {
            w->cancelButton.WhenAction();
            EXPECT_TRUE(held) << "deleted once the loop is back, not inside its own button";
            kit::Ctrl::ProcessDeferredDeletes();
            EXPECT_FALSE(held);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Settings().GetString(qvbase::kSoundOff.key), c.soundoff);
        EXPECT_EQ(FileText().find("soundoff 1") != std::string::npos, c.inFile);
    }
}

// The client's entry: one window at a time; the close box deletes it on the next loop turn.
TEST_F(ConfigWindowTest, OpenedByTheClient) {
    kit::Ptr<ConfigWindow> held;
    ConfigWindow* first = ConfigWindow::OpenFromMenu(held);
    // Keeps a modal prompt from stopping the test if the window should ask.
    first->askSave = [] { return false; };
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->GetScreenRect().GetSize(), kit::Size(488, 378));
    ConfigWindow* second = ConfigWindow::OpenFromMenu(held);
    // held names the new window at once, while the first is closed but not deleted until the
    // deferred deletes run.
    EXPECT_EQ(held.Get(), second);
    EXPECT_FALSE(first->IsOpen());
    kit::Ctrl::ProcessDeferredDeletes();
    second->WhenClose();
    EXPECT_TRUE(held);
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(held);
}

TEST_F(ConfigWindowTest, AutostartEntry) {
    ConfigWindow& w = Open();
    Tick(w.configPanel.autoRun, true);
    w.OnOk();
    std::string entry = testsupport::ReadText(dir.File("xdg/autostart/lobby.desktop"));
    EXPECT_NE(entry.find("/background"), std::string::npos) << entry;
    // A new window must find the option on from the entry alone. It replaces w, so the lines below
    // go through window.
    EXPECT_TRUE(Open().configPanel.autoRun.Get());
    Tick(window->configPanel.autoRun, false);
    window->OnOk();
    EXPECT_FALSE(std::filesystem::exists(dir.File("xdg/autostart/lobby.desktop")));
}

// Under the built-in skin the window opens with its first tab highlighted, as it looks once
// chosen again by hand.
TEST_F(ConfigWindowTest, OpensWithTheFirstTabHighlighted) {
    // The skin has to be loaded before the window is built, as the constructor binds the controls
    // to it.
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    ConfigWindow& w = Open();
    auto render = [&] { return kit::host::FindHeadlessWindow(w.GetHWND())->Render(); };
    kit::Image opened = render();
    // With LOBBY_BINARY_DIR set, the picture is also kept there for a look by eye.
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/settings-window.png", opened);
    // Leaving the first tab and coming back gives the reference picture.
    w.tabs.SetActive(1);
    w.tabs.SetActive(0);
    kit::Image chosen = render();
    // Screen coordinates less the window's corner give positions within the rendered picture.
    kit::Rect tab = w.tabs.GetTab(0).GetScreenRect() - w.GetScreenRect().TopLeft();
    // An empty rectangle would compare no pixels and let the test pass for nothing.
    ASSERT_FALSE(tab.IsEmpty());
    int differing = 0;
    for (int y = tab.top; y < tab.bottom; ++y)
        for (int x = tab.left; x < tab.right; ++x) {
            kit::RGBA a = opened[y][x], b = chosen[y][x];
            // Adds one for a pixel that differs in red, green or blue; alpha is not compared.
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0) << "the first tab opens without its highlight";
}

}  // namespace
}  // namespace lobby
