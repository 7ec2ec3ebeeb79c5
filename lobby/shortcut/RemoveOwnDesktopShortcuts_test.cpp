/*
 * Fills a private desktop and autostart folder with launchers, look-alikes and links, runs the
 * removal once and compares what is left with each entry's expected fate. It ends by removing the
 * desktop folder itself, which must turn the result into false.
 */
#include "lobby/shortcut/RemoveOwnDesktopShortcuts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lobby/shortcut/test/ShortcutHome.h"

namespace lobby {
namespace {

namespace fs = std::filesystem;

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(RemoveOwnDesktopShortcuts, RemovesOnlyOwnLaunchersAndNeverFollowsLinks) {
    test::ShortcutHome h;
    // Program and argument are quoted separately, so only the first part is the target.
    const std::string own = "\"" + h.standin + "\" \"/url=http://g.site.test/101/\"";
    const std::string elsewhere = h.home.File("elsewhere");
    fs::create_directories(elsewhere);
    fs::create_directories(h.home.File(".config/autostart"));
    // The program path matches in either case, as "Case.desktop" shows, but the ending does not:
    // "Caps.DESKTOP" stays although it starts the lobby.
    struct File {
        std::string path, text;
        bool removed;
    } files[] = {
        {h.Desktop("Game.desktop"), h.Entry(own), true},
        {h.Desktop("Case.desktop"), h.Entry("\"" + Upper(h.standin) + "\""), true},
        {h.Desktop("Bare.desktop"), h.Entry(h.standin + " /url=x"), true},
        {h.Desktop("Other.desktop"), h.Entry("\"/opt/other/lobby\" /url=x"), false},
        {h.Desktop("Caps.DESKTOP"), h.Entry(own), false},
        {h.Desktop("NoExec.desktop"), "[Desktop Entry]\nName=x\n", false},
        {h.Desktop("notes.txt"), "hello", false},
        {h.home.File(".config/autostart/lobby.desktop"), h.Entry(own + " /background"), true},
        {h.home.File(".config/autostart/other.desktop"), h.Entry(own), false},
        {elsewhere + "/Linked.desktop", h.Entry(own), false},
    };
    for (const File& f : files) h.Write(f.path, f.text);
    fs::create_directories(h.Desktop("Folder.desktop"));
    // Both links lead to a launcher that would be removed if it lay on the desktop itself, so
    // following either one would delete it.
    fs::create_symlink(elsewhere + "/Linked.desktop", h.Desktop("Link.desktop"));
    fs::create_symlink(elsewhere, h.Desktop("LinkedFolder.desktop"));

    EXPECT_TRUE(RemoveOwnDesktopShortcuts());
    for (const File& f : files) EXPECT_EQ(fs::exists(f.path), !f.removed) << f.path;
    EXPECT_TRUE(fs::is_symlink(h.Desktop("Link.desktop")));
    EXPECT_TRUE(fs::is_directory(h.Desktop("Folder.desktop")));
    EXPECT_TRUE(fs::exists(elsewhere + "/Linked.desktop"));

    fs::remove_all(h.desktopDir);
    EXPECT_FALSE(RemoveOwnDesktopShortcuts());
}

}  // namespace
}  // namespace lobby
