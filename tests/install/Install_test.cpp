// `cmake --install` into a temporary prefix (with a blank in its path): the freedesktop tree, the
// launcher, the icons, and the installed lobby running from its program folder there.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/lobby_app/LobbyProcesses.h"

namespace {

namespace fs = std::filesystem;
using lobbyapp::ExitCodeOf;

// Falls back to "build", which is relative to the working directory, when the variable is not set.
// The result is both the argument of `cmake --install` and the place to look for the built sound.
std::string BinaryDir() { return std::getenv("LOBBY_BINARY_DIR") ? std::getenv("LOBBY_BINARY_DIR") : "build"; }

bool IsExecutableFile(const fs::path& p) {
    return fs::is_regular_file(p) && access(p.c_str(), X_OK) == 0;
}

// Width and height from a PNG's header; {0, 0} when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& p) {
    // The 24 bytes read are the 8-byte signature, the first chunk's length (4) and type (4, at
    // offset 12), then the width at 16 and the height at 20. A shorter file fails the read and
    // gives {0, 0} too.
    std::ifstream f(p, std::ios::binary);
    unsigned char h[24] = {};
    if (!f.read(reinterpret_cast<char*>(h), sizeof h) || std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) != 0 ||
        std::memcmp(h + 12, "IHDR", 4) != 0)
        return {0, 0};
    // PNG stores numbers with the high byte first: 00 00 01 00 gives 1 << 8 = 256. The buffer is
    // unsigned char so that bytes from 0x80 up don't turn negative before the shift.
    auto be32 = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
    return {be32(16), be32(20)};
}

// The keys of the "[Desktop Entry]" group.
std::map<std::string, std::string> DesktopEntry(const fs::path& p) {
    std::map<std::string, std::string> keys;
    std::ifstream f(p);
    std::string line;
    bool inGroup = false;
    while (std::getline(f, line)) {
        // The next group's header turns this off again, so a "Name=" in a later group can't
        // overwrite the one wanted here.
        if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
        // Splits at the first '=', so a value may hold more of them.
        std::size_t eq = line.find('=');
        if (inGroup && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Installs once for the whole suite; the tests share the resulting tree through static members and
// must leave it as they found it. A test that runs the program needs the same prefix the launcher
// was written for.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = new fs::path(tmp->path / "inst prefix");
        lobbyapp::Child run = lobbyapp::StartChild(
            {LOBBY_CMAKE_COMMAND, "--install", BinaryDir(), "--prefix", prefix->string()}, {"PATH=/usr/bin:/bin"}, true);
        // The exit status decides whether the tests run at all; the output is copied to
        // installOutput before the descriptor closes, so that SetUp can still quote it later.
        int status = testsupport::WaitChild(run.pid, 120000);
        installOutput = new std::string(run.ReadOut());
        installed = ExitCodeOf(status) == 0;
        if (run.out >= 0) close(run.out);
    }
    static void TearDownTestSuite() {
        delete prefix;
        delete installOutput;
        delete tmp;
    }
    // A fatal failure in SetUp keeps the test's body from running, so a failed install is reported
    // with its output instead of as many missing files.
    void SetUp() override { ASSERT_TRUE(installed) << *installOutput; }

    // Created during static initialisation, hence already there when SetUpTestSuite builds the
    // prefix from its path.
    static inline testsupport::TempDir* tmp = new testsupport::TempDir("install");
    static inline fs::path* prefix = nullptr;
    static inline std::string* installOutput = nullptr;
    static inline bool installed = false;
};

TEST_F(Install, ProgramsSoundLinkLauncherAndIconsInTheirPlaces) {
    const fs::path& p = *prefix;
    EXPECT_TRUE(IsExecutableFile(p / "lib/lobby/lobby"));
    EXPECT_TRUE(IsExecutableFile(p / "lib/lobby/tlbrowser")) << "the lobby starts its hosts from its own folder";
    // Fatal, because read_symlink below throws on a path that is no link.
    ASSERT_TRUE(fs::is_symlink(p / "bin/lobby"));
    EXPECT_EQ(fs::read_symlink(p / "bin/lobby"), "../lib/lobby/lobby") << "relative, so the tree can move";
    EXPECT_TRUE(fs::equivalent(p / "bin/lobby", p / "lib/lobby/lobby"));
    // The sound is checked just when the build folder holds one; a build without it still passes.
    if (fs::exists(BinaryDir() + "/bin/sounds/alert.wav")) {
        std::ifstream wav(p / "lib/lobby/sounds/alert.wav", std::ios::binary);
        char magic[4] = {};
        EXPECT_TRUE(wav.read(magic, 4) && std::string(magic, 4) == "RIFF") << "the reminder's sound";
    }

    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(p / "share/icons/hicolor" / dir / "apps/lobby.png"), std::make_pair(size, size)) << dir;
    }

    // Not const: operator[] adds an empty value for a missing key, so the comparison fails with a
    // readable message.
    auto entry = DesktopEntry(p / "share/applications/lobby.desktop");
    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Name"], "澜星游戏大厅");
    EXPECT_EQ(entry["Icon"], "lobby") << "found in the hicolor theme by name";
    EXPECT_EQ(entry["Exec"], "\"" + (p / "bin/lobby").string() + "\"") << "quoted: the prefix holds a blank";
    EXPECT_EQ(entry["Terminal"], "false");
    EXPECT_NE(entry["Categories"].find("Game;"), std::string::npos);
}

// Started through the link as the launcher does, the lobby runs from its folder in the prefix,
// where its page hosts and sounds are, and paints its first window with its built-in skin.
TEST_F(Install, InstalledLobbyRunsFromThePrefix) {
    lobbyapp::LobbyDesktop desktop;
    if (!desktop.Ready()) GTEST_SKIP() << "no private X server (Xvfb)";
    desktop.lobby = (*prefix / "bin/lobby").string();
    pid_t pid = desktop.StartLobby().pid;
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(desktop.WaitShown(pid, true)) << desktop.LogText();
    // /proc/<pid>/exe names the program with links resolved, so a start through bin/lobby has to
    // show up as the file in lib/lobby.
    EXPECT_TRUE(fs::equivalent(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe"), *prefix / "lib/lobby/lobby"));
    Window w = desktop.ShownWindows(pid).front();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(desktop.X(), w, &a));
    EXPECT_TRUE(lobbyapp::WaitUntil([&] { return desktop.Pixel(a.x + a.width / 2, a.y + a.height / 2) != 0; }))
        << "the first window is painted";
    // Exit code 0 shows that the lobby handles SIGTERM and shuts down by itself; death by the
    // signal would not count.
    kill(pid, SIGTERM);
    EXPECT_EQ(ExitCodeOf(testsupport::WaitChild(pid)), 0) << desktop.LogText();
}

}  // namespace
