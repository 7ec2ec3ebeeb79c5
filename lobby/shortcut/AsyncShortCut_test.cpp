// Writing game shortcuts against sitesim's icons, and the launcher names titles give.
#include "lobby/shortcut/AsyncShortCut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "base/shell/ShellLink.h"
#include "kit/core/Path.h"
#include "kit/image/Raster.h"
#include "lobby/shortcut/test/ShortcutHome.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/WorkerPump.h"

namespace lobby {
namespace {

namespace fs = std::filesystem;

// A title loses its slashes, control characters, invalid bytes and leading dots, so
// "../../.config/autostart/x" becomes "configautostartx", and a title with nothing left becomes
// "game". The limit is 100 bytes, not characters: 40 x, the three bytes of 星 and 57 y fill it
// exactly, while after 99 a the same character no longer fits and is dropped whole instead of
// being cut into invalid UTF-8.
TEST(GameShortcutPath, TitlesBecomeOnePlainNameInTheFolder) {
    // The literal with the byte 01 is split in two because the b of "byte" is a hex digit and
    // would otherwise be read as part of the escape.
    struct Case {
        std::string title, name;
    } cases[] = {
        {"星海传说", "星海传说"},
        {"Sky/Fall", "SkyFall"},
        {"../../.config/autostart/x", "configautostartx"},
        {"..", "game"},
        {".hidden", "hidden"},
        {"", "game"},
        {" \t\n", "game"},
        {"a\nExec=evil", "aExec=evil"},
        {"quote\"s'`$x\\ 100% %u", "quote\"s'`$x\\ 100% %u"},
        {"bad\xFF\x01" "byte", "badbyte"},
        {std::string(300, 'a'), std::string(100, 'a')},
        {std::string(40, 'x') + std::string("星") + std::string(70, 'y'), std::string(40, 'x') + "星" + std::string(57, 'y')},
        {std::string(99, 'a') + "星", std::string(99, 'a')},
    };
    for (const Case& c : cases) {
        std::string path = GameShortcutPath("/home/u/Desktop", c.title);
        EXPECT_EQ(path, "/home/u/Desktop/" + c.name + ".desktop") << c.title;
    }
}

// Joins the simulated site, a private home folder and a worker pump, so a test can run Create
// through to its callback and then look at the files on the desktop.
class ShortcutFlow : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        // The base class must be set up first because sim is used right below; a fatal failure
        // there ends SetUp before that use.
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->ClearFaults();
        pump = std::make_unique<testsupport::WorkerPump>(sim->ProxyUrl());
    }
    // The pump ends here, while home and the environment variables it holds are still in place.
    void TearDown() override { pump.reset(); }
    // Runs Create and pumps until done ran; its result.
    std::optional<bool> CreateAndWait(AsyncShortCut& shortcuts, const std::string& link, const std::string& icon,
                                      const std::string& game = "http://g.site.test/101/") {
        // Empty until the callback runs. A caller comparing with true or false therefore also
        // fails when Create never reported at all.
        std::optional<bool> result;
        shortcuts.Create(link, home.standin, "/url=" + game, icon, [&](bool ok) { result = ok; });
        if (!pump->Until([&] { return result.has_value(); })) return std::nullopt;
        return result;
    }

    test::ShortcutHome home;
    std::unique_ptr<testsupport::WorkerPump> pump;
};

TEST_F(ShortcutFlow, IconIsFetchedOnceThenKept) {
    AsyncShortCut shortcuts;
    const std::string icon = sitesim::SiteSim::Url("img", "/img/sample.ico");
    EXPECT_EQ(CreateAndWait(shortcuts, home.Desktop("Sky.desktop"), icon), true);
    // The path follows from the icon's address alone, so the test can find the kept file without
    // asking the job that wrote it.
    const std::string kept = AsyncShortCut::IconPath(icon);
    EXPECT_EQ(kept.rfind(home.configDir + "/shortcut/", 0), 0u);
    EXPECT_TRUE(kit::StreamRaster::LoadFileAny(kept));  // converted to PNG
    // The mask drops the file type and special bits; what remains must be exactly read and write
    // for the owner, mode 0600.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(qvbase::GetShortcutTarget(home.Desktop("Sky.desktop")), home.standin);
    const auto mode = fs::status(home.Desktop("Sky.desktop")).permissions();
    EXPECT_NE(mode & fs::perms::owner_exec, fs::perms::none);

    // A second launcher with the same icon address must be served from the kept file, so the hit
    // count stays at 1.
    EXPECT_EQ(CreateAndWait(shortcuts, home.Desktop("Sky again.desktop"), icon), true);
    EXPECT_EQ(sim->Hits("/img/sample.ico"), 1);
    const std::string request = sim->Requests("/img/sample.ico").at(0).Header("Keep-Alive");
    EXPECT_EQ(request, "300");
}

TEST_F(ShortcutFlow, NoPictureNoLauncher) {
    // Two ways to end without a picture: the server answers with something that cannot be decoded,
    // or it has nothing at that address.
    struct Case {
        const char* what;
        std::string icon;
    } cases[] = {
        {"not a picture", sitesim::SiteSim::Url("www", "/hello.txt")},
        {"missing", sitesim::SiteSim::Url("img", "/icons/missing-107s.png")},
    };
    for (const Case& c : cases) {
        AsyncShortCut shortcuts;
        EXPECT_EQ(CreateAndWait(shortcuts, home.Desktop("Broken.desktop"), c.icon), false) << c.what;
        EXPECT_FALSE(fs::exists(home.Desktop("Broken.desktop"))) << c.what;
        // Nothing may stay at the icon's path either, since a later request for the same address
        // would look for its kept picture there.
        EXPECT_FALSE(fs::exists(AsyncShortCut::IconPath(c.icon))) << c.what;
    }
}

TEST_F(ShortcutFlow, TwoJobsForOneIconAreBothServed) {
    AsyncShortCut shortcuts;
    const std::string icon = sitesim::SiteSim::Url("img", "/icons/101s.png");
    std::vector<bool> results;
    shortcuts.Create(home.Desktop("One.desktop"), home.standin, "/url=http://g.site.test/101/", icon,
                     [&](bool ok) { results.push_back(ok); });
    // Asked for before the pump has run, so the first job is still pending and both wait for the
    // same icon; each must get its own callback and its own launcher.
    shortcuts.Create(home.Desktop("Two.desktop"), home.standin, "/url=http://g.site.test/105/", icon,
                     [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(shortcuts.jobs.size(), 2u);
    ASSERT_TRUE(pump->Until([&] { return results.size() == 2; }));
    EXPECT_EQ(results, std::vector<bool>({true, true}));
    EXPECT_TRUE(shortcuts.jobs.empty());
    EXPECT_TRUE(fs::exists(home.Desktop("One.desktop")));
    EXPECT_TRUE(fs::exists(home.Desktop("Two.desktop")));
}

TEST_F(ShortcutFlow, AnotherProgramsLauncherKeepsItsName) {
    // This launcher starts a different program, which is what makes it foreign; the name alone
    // does not decide.
    const std::string foreign = home.Entry("\"/opt/other/game\"");
    home.Write(home.Desktop("Sky.desktop"), foreign);
    AsyncShortCut shortcuts;
    const std::string icon = sitesim::SiteSim::Url("img", "/icons/102s.png");
    EXPECT_EQ(CreateAndWait(shortcuts, home.Desktop("Sky.desktop"), icon), true);
    // The foreign file is unchanged byte for byte, and the new launcher has moved on to the next
    // free name, "Sky (2).desktop".
    EXPECT_EQ(kit::LoadFile(home.Desktop("Sky.desktop")), foreign);
    EXPECT_EQ(qvbase::GetShortcutTarget(home.Desktop("Sky (2).desktop")), home.standin);
    // Our own launcher of that name is replaced.
    EXPECT_EQ(CreateAndWait(shortcuts, home.Desktop("Sky (2).desktop"), icon, "http://g.site.test/105/"), true);
    EXPECT_FALSE(fs::exists(home.Desktop("Sky (3).desktop")));
    // Finding 105, the second game's number, shows that the file was rewritten and not just left
    // in place.
    EXPECT_NE(kit::LoadFile(home.Desktop("Sky (2).desktop")).find("105"), std::string::npos);
}

TEST_F(ShortcutFlow, RefusedRequestsWriteNothingAndFetchNothing) {
    // The folder really exists, so the first case is refused for its place and not because its
    // folder is missing.
    fs::create_directories(home.home.File("elsewhere"));
    fs::create_symlink(home.home.File(".config"), home.Desktop("config-link"));
    const std::string icon = sitesim::SiteSim::Url("img", "/icons/103s.png");
    struct Case {
        const char* what;
        std::string link, game;
    } cases[] = {
        {"outside the desktop", home.home.File("elsewhere/x.desktop"), "http://g.site.test/1/"},
        {"climbing out", home.Desktop("../x.desktop"), "http://g.site.test/1/"},
        {"through a link", home.Desktop("config-link/x.desktop"), "http://g.site.test/1/"},
        {"hidden name", home.Desktop(".x.desktop"), "http://g.site.test/1/"},
        {"not a launcher", home.Desktop("x.sh"), "http://g.site.test/1/"},
        {"not a web game", home.Desktop("x.desktop"), "file:///etc/passwd"},
        {"a second line", home.Desktop("x.desktop"), "http://g.site.test/1/\nExec=evil"},
    };
    for (const Case& c : cases) {
        AsyncShortCut shortcuts;
        std::optional<bool> result;
        shortcuts.Create(c.link, home.standin, "/url=" + c.game, icon, [&](bool ok) { result = ok; });
        // Checked without pumping: a refusal has to call back before Create returns, and it leaves
        // no job behind.
        EXPECT_EQ(result, false) << c.what;
        EXPECT_TRUE(shortcuts.jobs.empty()) << c.what;
    }
    // Counted once after the loop, so a download started by any of the cases would show here.
    EXPECT_EQ(pump->jobs.Started(), 0);
    EXPECT_FALSE(fs::exists(home.home.File("elsewhere/x.desktop")));
    EXPECT_FALSE(fs::exists(home.home.File("x.desktop")));
}

TEST_F(ShortcutFlow, DestroyingTheOwnerDropsRunningDownloads) {
    // The server holds its answer back, which keeps the download running until Release.
    sim->SetFault(sitesim::FaultSpec("/icons/104s.png").Hang());
    // Lives outside the block below, so a callback arriving after shortcuts is gone would still
    // have a valid variable to set.
    bool called = false;
    {
        AsyncShortCut shortcuts;
        shortcuts.Create(home.Desktop("Farm.desktop"), home.standin, "/url=http://apps.site.test/farm/",
                         sitesim::SiteSim::Url("img", "/icons/104s.png"), [&](bool) { called = true; });
        // Leaving the block before the request has reached the server would not test a running
        // download.
        ASSERT_EQ(sim->WaitForHits("/icons/104s.png", 1), 1);
    }
    // Released only after the owner is gone. Waiting for the job to end and then pumping gives a
    // late completion every chance to run; without these steps the two checks below would pass for
    // lack of time.
    sim->Release();
    ASSERT_TRUE(pump->jobs.WaitEnded(1, std::chrono::seconds(60)));
    pump->Step(10);
    pump->Settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(home.Desktop("Farm.desktop")));
}

}  // namespace
}  // namespace lobby
