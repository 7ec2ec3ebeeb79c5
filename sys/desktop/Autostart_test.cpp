#include "sys/desktop/Autostart.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "sys/desktop/DesktopFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

TEST(Autostart, ExecQuotingFollowsTheEntryRules) {
    struct Case {
        const char* arg;
        bool always;
        const char* quoted;
    } cases[] = {
        {"/background", false, "/background"},
        {"/opt/my games/lobby", true, "\"/opt/my games/lobby\""},
        {"/a\"b$c`d", true, "\"/a\\\\\"b\\\\$c\\\\`d\""},
        {"/a\\b", true, "\"/a\\\\\\\\b\""},
        {"/100%", true, "\"/100%%\""},
        {"", false, "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::QuoteExecArgument(c.arg, c.always), c.quoted) << c.arg;
}

TEST(Autostart, EntryRoundTripAndState) {
    TempDir tmp("desktop-test");
    const std::string dir = tmp.path;
    ASSERT_TRUE(sys::WriteAutostartEntry(dir + "/autostart", "lobby", {"/opt/my games/lobby", "/background"}));
    std::string path = sys::AutostartEntryPath(dir + "/autostart", "lobby");
    EXPECT_TRUE(sys::IsAutostartEntryActive(path));
    EXPECT_EQ(sys::ReadAutostartExec(path), "\"/opt/my games/lobby\" /background");

    std::ofstream(dir + "/hidden.desktop") << "[Desktop Entry]\nExec=x\nHidden=true\n";
    std::ofstream(dir + "/off.desktop") << "[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n";
    std::ofstream(dir + "/empty.desktop") << "[Desktop Entry]\nExec=\n";
    std::ofstream(dir + "/other.desktop") << "[Other]\nExec=x\n";
    for (const char* n : {"hidden", "off", "empty", "other", "missing"})
        EXPECT_FALSE(sys::IsAutostartEntryActive(dir + "/" + n + ".desktop")) << n;

    EXPECT_EQ(sys::AutostartEntryPath(dir, "../x"), "");
    EXPECT_EQ(sys::AutostartEntryPath(dir, ".."), "");
}

TEST(DesktopFolders, VariablesAndFallbacks) {
    TempDir tmp("desktop-test");
    const std::string home = tmp.path;
    ScopedEnv h("HOME", home.c_str());
    {
        ScopedEnv data("XDG_DATA_HOME", "");
        ScopedEnv dirs("XDG_DATA_DIRS", ":relative:/usr/share/:/other");
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::UserData), home + "/.local/share");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::SharedData), "/usr/share");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::Documents), home + "/Documents");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::Desktop), home + "/Desktop");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::Templates), home + "/Templates");
        EXPECT_EQ(sys::UserAutostartFolder(), home + "/.config/autostart");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data/");
        ScopedEnv dirs("XDG_DATA_DIRS", nullptr);
        ScopedEnv config("XDG_CONFIG_HOME", (home + "/cfg").c_str());
        ScopedEnv cdirs("XDG_CONFIG_DIRS", "/etc/xdg-a:/etc/xdg-b");
        fs::create_directories(home + "/cfg");
        std::ofstream(home + "/cfg/user-dirs.dirs")
            << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\nXDG_DESKTOP_DIR=\"/abs/desk\"\n"
               "XDG_TEMPLATES_DIR=\"$HOME/\"\n";
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::UserData), "/srv/data");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::SharedData), "/usr/local/share");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::Documents), home + "/My Docs");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::Desktop), "/abs/desk");
        EXPECT_EQ(sys::GetSpecialFolder(sys::SpecialFolder::Templates), home);
        EXPECT_EQ(sys::SystemAutostartFolder(), "/etc/xdg-a/autostart");
    }
}

}  // namespace
