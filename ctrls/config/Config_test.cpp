#include <gtest/gtest.h>
#include <filesystem>
#include "base/config/SettingKeys.h"
#include "ctrls/config/ConfigControls.h"
#include "ctrls/config/KeyConfigCtrl.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace kit;
using namespace kit::test;

namespace {

qvbase::Config& Cfg() { return qvbase::Config::Instance(); }

// Counts the announced writes of the process's settings.
struct Writes : sigslot::has_slots<> {
    Writes() { Cfg().SignalChanged.connect(this, &Writes::On); }
    void On(const std::string& k, const std::string& v) { log += k + "=" + v + ";"; }
    std::string Take() { return std::exchange(log, ""); }
    std::string log;
};

}  // namespace

TEST(ConfigCtrls, ShowTheStoredFlagAndWriteOnlyChanges) {
    struct Case { const char* stored; bool option, negated; int sw; } cases[] = {
        {"true", true, false, 1}, {"1", true, false, 1}, {nullptr, false, true, 0}, {"2", false, true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string k = "test.flag" + std::to_string(n++);
        if (c.stored) Cfg().Set(k, std::string(c.stored));
        Writes w;
        ctrls::ConfigOption o;
        ctrls::ConfigOptionN on;
        ctrls::ConfigSwitch sw;
        sw.SetLabel("off\non");
        o.SetKey(k.c_str());
        on.SetKey(k.c_str());
        sw.SetKey(k.c_str());
        EXPECT_EQ(o.Get(), int(c.option)) << k;
        EXPECT_EQ(on.Get(), int(c.negated)) << k;
        EXPECT_EQ(sw.GetData(), Value(c.sw)) << k;
        o.Save();
        on.Save();
        sw.Save();
        EXPECT_EQ(w.Take(), "") << "unchanged controls write nothing";
        o.Set(!c.option);
        o.Save();
        EXPECT_EQ(w.Take(), k + (c.option ? "=0;" : "=1;"));
        on.Set(!c.negated);
        on.Save();
        EXPECT_EQ(w.Take(), k + (c.negated ? "=1;" : "=0;")) << "the negation is written";
        sw.SetData(1 - c.sw);
        sw.Save();
        EXPECT_EQ(w.Take(), k + "=" + std::to_string(1 - c.sw) + ";");
    }
}

TEST(ConfigCtrls, BossKeyShowsAltWDisabledUntilStoredAndSavesBothKeys) {
    ctrls::Option enable;
    ctrls::KeyCtrl def, key;
    ctrls::KeyConfigCtrlWithDefault2 boss(0x90051, &enable, &def, &key);
    int changes = 0;
    boss.WhenChange = [&] { ++changes; };
    EXPECT_EQ(def.GetKey(), 0x90051);
    EXPECT_FALSE(def.IsEnabled());
    boss.Save();
    EXPECT_FALSE(Cfg().Has(qvbase::kBossKey.key)) << "nothing is written before a key is bound";
    boss.BindBossKey();
    EXPECT_EQ(enable.Get(), 0);
    EXPECT_FALSE(key.IsEnabled());
    EXPECT_EQ(key.GetKey(), 0x90057);
    EXPECT_EQ(GetKeyDesc(key.GetKey()), "Alt+W");
    enable.PseudoPush();
    EXPECT_EQ(changes, 1);
    boss.Save();
    EXPECT_EQ(Cfg().GetString(qvbase::kBossKeyEnabled.key), "1");
    EXPECT_EQ(Cfg().GetString(qvbase::kBossKey.key), "589911");

    Cfg().Set(qvbase::kBossKey.key, 0x90051);
    Cfg().Set(qvbase::kBossKeyEnabled.key, 0);
    boss.Load();
    EXPECT_EQ(enable.Get(), 0);
    EXPECT_FALSE(key.IsEnabled());
    EXPECT_EQ(key.GetKey(), 0x90051);
}

TEST(ConfigCtrls, ContainerChainsChildrenAddedAnyTimeAndLoadsDirectChildren) {
    Cfg().Set("test.page.a", true);
    Cfg().Set("test.page.b", true);
    ctrls::ConfigContainer<ParentCtrl> page;
    ctrls::ConfigOption a, b;
    StaticText plain;
    int own = 0, page_changes = 0;
    a.WhenChange = [&] { ++own; };
    page.WhenChange = [&] { ++page_changes; };
    page << a << plain;
    a.SetKey("test.page.a");
    b.SetKey("test.page.b");
    page << b;
    a.PseudoPush();
    b.PseudoPush();
    EXPECT_EQ(own, 1) << "the child's own callback still runs";
    EXPECT_EQ(page_changes, 2);
    page.Save();
    EXPECT_EQ(Cfg().GetString("test.page.a"), "0");
    EXPECT_EQ(Cfg().GetString("test.page.b"), "0");
    Cfg().Set("test.page.a", true);
    page.Load();
    EXPECT_EQ(a.Get(), 1);
}

TEST(ConfigCtrls, AutoRunOptionTouchesTheEntryOnlyWhenChanged) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv home("XDG_CONFIG_HOME", dir.path.string());
    testsupport::ScopedEnv sys_dirs("XDG_CONFIG_DIRS", (dir.path / "none").string());
    std::filesystem::path entry = dir.path / "autostart" / "lobby-test.desktop";
    ctrls::AutoRunConfigOption run;
    run.name = L"lobby-test";
    run.Load();
    EXPECT_EQ(run.Get(), 0);
    run.Save();
    EXPECT_FALSE(std::filesystem::exists(dir.path / "autostart")) << "an unchanged option touches nothing";
    run.Set(1);
    run.Save();
    EXPECT_TRUE(std::filesystem::exists(entry));
    run.Load();
    EXPECT_EQ(run.Get(), 1);
    run.Set(0);
    run.Save();
    EXPECT_FALSE(std::filesystem::exists(entry));
}

TEST(KeyCtrl, CapturesCombinationsAndLeavesDialogKeysAlone) {
    Window w;
    ctrls::KeyCtrl k;
    int actions = 0;
    k.WhenAction = [&] { ++actions; };
    w.win << k.SetRect(0, 0, 120, 24);
    w.Open();
    k.SetFocus();
    struct Case { dword key; bool taken; int code; } cases[] = {
        {K_ALT | K_W, true, 0x90057},
        {K_ALT | K_ALT_KEY, true, 0x90057},        // Alt alone changes nothing
        {K_KEYUP | K_ALT | K_W, true, 0x90057},    // releases are ignored
        {'w', true, 0x90057},                      // so are characters
        {K_ENTER, false, 0x90057},
        {K_DELTA | 0x0D, false, 0x90057},
        {K_ESCAPE, false, 0x90057},
        {K_CTRL | K_SHIFT | K_F5, true, int(K_CTRL | K_SHIFT | K_F5)},
        {K_BACK, true, 0},
        {K_F1, true, int(K_F1)},
        {K_DELETE, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(k.Key(c.key, 1), c.taken) << std::hex << c.key;
        EXPECT_EQ(k.GetKey(), c.code) << std::hex << c.key;
    }
    EXPECT_EQ(actions, 5);
    k.SetData(0x90057);
    EXPECT_EQ(GetKeyDesc(dword((~k).To<int>())), "Alt+W");
}

TEST(KeyCtrl, PaintsTheLookOfItsState) {
    static ctrls::KeyCtrl::Style st = ctrls::KeyCtrl::StyleDefault();
    st.enabled_bg = Probe(0);
    st.focused_bg = Probe(1);
    st.disabled_bg = Probe(2);
    Window w;
    ctrls::KeyCtrl a, b;
    a.SetStyle(&st);
    w.win << a.SetRect(0, 0, 120, 24) << b.SetRect(0, 30, 120, 24);
    w.Open();
    auto bg = [&] { return Hex(At(w.Render(), 110, 12)); };
    EXPECT_EQ(bg(), Hex(Probe(0)));
    a.SetFocus();
    EXPECT_EQ(bg(), Hex(Probe(1)));
    a.Disable();
    EXPECT_EQ(bg(), Hex(Probe(2)));
}

namespace {

// The first row, from the top, that holds the ink.
int FirstInkRow(const Image& img, Color ink, int x0) {
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = x0; x < img.GetWidth(); ++x)
            if (At(img, x, y) == ink) return y;
    return -1;
}

}  // namespace

TEST(Option, PicturesFollowValueStateAndLook) {
    static ctrls::Option::Style st = ctrls::Option::StyleDefault();
    for (int i = 0; i < 4; ++i) {
        st.unselected[i] = CreateImage(Size(15, 15), Probe(i));
        st.selected[i] = CreateImage(Size(15, 15), Probe(4 + i));
        st.complex[i] = CreateImage(Size(15, 15), Color(1, 2, 3));
        st.switch0[i] = CreateImage(Size(15, 15), Color(4, 5, 6));
        st.switch1[i] = CreateImage(Size(15, 15), Color(7, 8, 9));
    }
    Window w;
    ctrls::Option o;
    o.SetStyle(&st);
    o.SetLabel("check");
    w.win << o.SetRect(0, 0, 100, 15);
    w.Open();
    auto box = [&] { return Hex(At(w.Render(), 7, 7)); };
    EXPECT_EQ(box(), Hex(Probe(0)));
    w.Move(Point(7, 7));
    EXPECT_EQ(box(), Hex(Probe(1))) << "hot";
    w.Down(Point(7, 7));
    EXPECT_EQ(box(), Hex(Probe(2))) << "pressed, not yet ticked";
    w.Up(Point(7, 7));
    EXPECT_EQ(o.Get(), 1);
    EXPECT_EQ(box(), Hex(Probe(5)));
    o.ThreeState().Set(Null);
    EXPECT_EQ(box(), Hex(Color(1, 2, 3)));
    o.SwitchImage();
    EXPECT_EQ(box(), Hex(Color(4, 5, 6))) << "no value in the radio look is off";
    o.Set(1);
    EXPECT_EQ(box(), Hex(Color(7, 8, 9)));
    o.SwitchImage(false);
    o.Disable();
    EXPECT_EQ(box(), Hex(Probe(7)));
}

TEST(Option, A16PixelPictureMovesTheLabelDownOnePixel) {
    int rows[2];
    for (int i = 0; i < 2; ++i) {
        static ctrls::Option::Style st[2] = {ctrls::Option::StyleDefault(), ctrls::Option::StyleDefault()};
        for (int j = 0; j < 4; ++j) st[i].unselected[j] = st[i].selected[j] = CreateImage(Size(15 + i, 16), White());
        st[i].text.normal = Probe(0);
        ctrls::Option o;
        o.SetStyle(&st[i]);
        o.SetLabel("WWW");
        rows[i] = FirstInkRow(PaintCtrl(o, Size(100, 30)), Probe(0), 20);
    }
    ASSERT_GE(rows[0], 0);
    EXPECT_EQ(rows[1], rows[0] + 1);
}
