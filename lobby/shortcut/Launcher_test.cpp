// Launchers as the desktop reads and starts them: GLib's own key-file reader and launcher.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <set>

#include "base/shell/ShellLink.h"
#include "kit/core/Path.h"
#include "lobby/shortcut/AsyncShortCut.h"
#include "lobby/shortcut/test/ShortcutHome.h"
#include "tests/support/ScopedEnv.h"

namespace lobby {
namespace {

namespace fs = std::filesystem;

// What GLib makes of one launcher file. exec stays empty when the Exec line is absent or its
// quoting cannot be parsed.
struct Entry {
    std::set<std::string> keys;
    std::string name;
    std::vector<std::string> exec;
};

// The launcher's keys and its Exec line split the way GLib's launcher splits it: field codes
// first ("%%" is a literal "%"; ours carry no other), then the shell-like quoting.
std::optional<Entry> ReadWithGlib(const std::string& path) {
    // The result stays empty only when the file cannot be loaded as a key file, so callers can
    // tell that from a launcher with missing keys.
    GKeyFile* file = g_key_file_new();
    std::optional<Entry> entry;
    if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        entry.emplace();
        gsize count = 0;
        gchar** keys = g_key_file_get_keys(file, "Desktop Entry", &count, nullptr);
        // keys is null when the file has no "Desktop Entry" group, hence the test in the loop
        // condition.
        for (gsize i = 0; keys && i < count; ++i) entry->keys.insert(keys[i]);
        g_strfreev(keys);
        gchar* name = g_key_file_get_string(file, "Desktop Entry", "Name", nullptr);
        gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
        entry->name = name ? name : "";
        std::string expanded;
        // Copies each character and skips the second half of a "%%" pair, so "100%%" becomes
        // "100%" and "%%%%" becomes "%%". A missing Exec line is walked as an empty string.
        for (const char* p = exec ? exec : ""; *p; ++p) {
            expanded += *p;
            if (p[0] == '%' && p[1] == '%') ++p;
        }
        gint argc = 0;
        gchar** argv = nullptr;
        // On a parse error argv stays null, which g_strfreev accepts.
        if (g_shell_parse_argv(expanded.c_str(), &argc, &argv, nullptr))
            for (gint i = 0; i < argc; ++i) entry->exec.push_back(argv[i]);
        g_strfreev(argv);
        g_free(name);
        g_free(exec);
    }
    g_key_file_free(file);
    return entry;
}

// Starts the launcher the way a desktop does and answers what the program received.
std::vector<std::string> LaunchAndRecord(const std::string& path, const std::string& record) {
    // Returned empty when the launcher cannot be loaded or started, which no expected argument
    // list equals.
    std::vector<std::string> args;
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(path.c_str());
    if (!info) return args;
    // A record left by an earlier launch must not pass for this one's.
    fs::remove(record);
    GPid pid = 0;
    // The lambda captures nothing so that it converts to a plain C callback; the pid travels
    // through the user data pointer.
    auto onPid = [](GDesktopAppInfo*, GPid child, gpointer data) { *static_cast<GPid*>(data) = child; };
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would detach the program from this process, and
    // waitpid could not wait for it. The record is complete only once the program has ended.
    gboolean started = g_desktop_app_info_launch_uris_as_manager(
        info, nullptr, nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, onPid,
        &pid, nullptr);
    g_object_unref(info);
    if (!started || pid <= 0) return args;
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string text = kit::LoadFile(record);
    // Each argument ends with a zero byte, so "a\0b\0" gives "a" and "b" and an empty argument is
    // kept. Text after the last zero byte is ignored.
    for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(text.substr(start, end - start));
    return args;
}

// Titles and addresses full of characters that mean something to a path, a key file, a field code
// or the shell-like quoting, plus two that are very long.
struct Hostile {
    std::string title, game;
} const kHostile[] = {
    {"星海传说", "http://g.site.test/101/"},
    {"../../.config/autostart/evil", "http://g.site.test/p?a=1&b=%20x#frag"},
    {"a\nExec=rm -rf ~\nName=b", "http://h.site.test/$(id)`id`\"q\"'s'\\x"},
    {"100% fun %u %f", "http://h.site.test/%u%f%%25%"},
    {std::string(300, 'L'), "https://h.site.test/" + std::string(500, 'p')},
    {"\"quoted\" $HOME `x` \\", "http://h.site.test/a b\tc"},
};

TEST(Launcher, HostileTitlesAndAddressesReadBackExactly) {
    test::ShortcutHome home;
    const std::string icon = home.home.File("icon.png");
    // The text "png" is enough here, because CreateShortcut does not decode the picture.
    home.Write(icon, "png");
    for (const Hostile& h : kHostile) {
        const std::string path = GameShortcutPath(home.desktopDir, h.title);
        // The launcher lies directly in the desktop folder, whatever slashes and dots the title
        // holds.
        EXPECT_EQ(kit::GetFileFolder(path), home.desktopDir) << h.title;
        ASSERT_TRUE(qvbase::CreateShortcut(path, home.standin, "/url=" + h.game, icon, 0)) << h.title;
        std::optional<Entry> entry = ReadWithGlib(path);
        ASSERT_TRUE(entry) << h.title;
        // The exact set of keys shows any extra key that a line break in a title might have added;
        // a second Exec line would show in the arguments compared below.
        EXPECT_EQ(entry->keys, (std::set<std::string>{"Type", "Name", "Exec", "Icon", "Terminal"})) << h.title;
        EXPECT_EQ(entry->name, kit::GetFileTitle(path)) << h.title;
        EXPECT_EQ(entry->exec, (std::vector<std::string>{home.standin, "/url=" + h.game})) << h.title;
        EXPECT_EQ(qvbase::GetShortcutTarget(path), home.standin) << h.title;
    }
    // One file for each title: no two titles ended up with the same name, and nothing else was
    // left in the folder.
    size_t files = 0;
    for (const auto& f : fs::directory_iterator(home.desktopDir)) files += f.is_regular_file();
    EXPECT_EQ(files, std::size(kHostile));
    EXPECT_FALSE(fs::exists(home.home.File(".config/autostart")));
}

TEST(Launcher, StartingTheLauncherOpensTheLobbyWithTheGame) {
    test::ShortcutHome home;
    const std::string icon = home.home.File("icon.png");
    home.Write(icon, "png");
    const std::string record = home.home.File("received");
    testsupport::ScopedEnv env("LOBBY_STANDIN_RECORD", record);
    for (const Hostile& h : kHostile) {
        const std::string path = GameShortcutPath(home.desktopDir, h.title);
        ASSERT_TRUE(qvbase::CreateShortcut(path, home.standin, "/url=" + h.game, icon, 0)) << h.title;
        // The record begins with the program's own path, followed by the address as one single
        // argument even when it holds blanks, quotes or "$(id)".
        EXPECT_EQ(LaunchAndRecord(path, record), (std::vector<std::string>{home.standin, "/url=" + h.game}))
            << h.title;
    }
}

TEST(Launcher, WrittenOnlyWithAProgramAndAnIcon) {
    test::ShortcutHome home;
    const std::string icon = home.home.File("icon.png");
    home.Write(icon, "png");
    const std::string link = home.Desktop("x.desktop");
    // Three refusals in turn: a missing program, a missing icon file and a negative icon index.
    // They share one link name, so the single check after them covers all three.
    EXPECT_FALSE(qvbase::CreateShortcut(link, home.home.File("missing"), "/url=http://g.site.test/", icon, 0));
    EXPECT_FALSE(qvbase::CreateShortcut(link, home.standin, "/url=http://g.site.test/", home.home.File("none.png"), 0));
    EXPECT_FALSE(qvbase::CreateShortcut(link, home.standin, "/url=http://g.site.test/", icon, -1));
    EXPECT_FALSE(fs::exists(link));
    // A link at the name is replaced, never written through.
    const std::string victim = home.home.File("victim");
    home.Write(victim, "keep");
    fs::create_symlink(victim, link);
    EXPECT_TRUE(qvbase::CreateShortcut(link, home.standin, "", icon, 0));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(kit::LoadFile(victim), "keep");
    // Empty arguments leave the program alone on the Exec line, without an empty second argument.
    EXPECT_EQ(ReadWithGlib(link)->exec, std::vector<std::string>{home.standin});
}

}  // namespace
}  // namespace lobby
