#pragma once
// The whole lobby as a user meets it: the real `lobby` (and the `tlbrowser` hosts it starts) on
// an X server of its own, in a private home whose settings point it at a private sitesim, driven
// through XTEST and watched through its windows, its log, its standard error (sanitizer
// reports) and its store. Include gtest first.
#include <cairo.h>
#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "sitesim/fixture/SiteSim.h"
#include "tests/lobby_app/LobbyProcesses.h"
#include "tests/support/Processes.h"
#include "tests/support/XInput.h"
#include "tests/support/XScreen.h"

namespace e2e {

using lobbyapp::WaitUntil;

class LobbyDay {
public:
    lobbyapp::LobbyDesktop desktop{"1280x1024x24"};
    sitesim::SiteSim site;

    bool Ready() const { return desktop.Ready() && site.Running(); }
    std::string Folder() const { return desktop.DataFolder(); }
    Display* X() const { return desktop.X(); }

    // Settings through sitesim's proxy, reminders on a clock an hour a second fast, and the saved
    // accounts as a user who signed in with them before has them (no automatic login unless
    // asked for).
    void Prepare(const std::vector<tavlin::Account>& accounts, const std::string& moreSettings = "") {
        std::filesystem::create_directories(Folder());
        testsupport::WriteText(Folder() + "/lobby.conf", "main\n{\n    http-proxy " + site.ProxyUrl() + "\n" +
                                                             moreSettings + "}\ntest\n{\n    clock-speed 3600\n}\n");
        SaveAccounts(accounts);
    }
    void SaveAccounts(const std::vector<tavlin::Account>& accounts) {
        lobbyapp::InLobbyHome inHome(desktop.HomeVariables());
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, Folder());
        lobby::AccountManager saved;
        saved.Load(lobby::DataManager::GetDbPath("account"));
        for (const tavlin::Account& a : accounts) saved.Update(a);
    }

    // Starts the lobby with its standard error in a file of its own (the hosts it starts
    // inherit it), so sanitizer reports of every process of the session can be read.
    pid_t StartLobby(const std::vector<std::string>& args = {}) {
        std::vector<std::string> argv{desktop.lobby};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = desktop.Environment();
        env.push_back("WEBKIT_DISABLE_COMPOSITING_MODE=1");
        env.push_back("WEBKIT_DISABLE_DMABUF_RENDERER=1");
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : env) e.push_back(s.data());
        e.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, ErrorsPath().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        pid_t pid = -1;
        if (posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (pid > 0) started.push_back(pid);
        return pid;
    }
    // Ends a lobby the way the session's end does, and answers its exit code.
    int Stop(pid_t pid) {
        return lobbyapp::ExitCodeOf(testsupport::EndChild(pid));
    }
    ~LobbyDay() {
        for (pid_t pid : started)
            if (kill(pid, 0) == 0) {
                kill(pid, SIGKILL);
                testsupport::WaitChild(pid);
            }
    }

    std::string ErrorsPath() const { return (desktop.home.path / "lobby-stderr.txt").string(); }
    std::string Errors() const { return testsupport::ReadText(ErrorsPath()); }
    // Reports of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in the session's
    // standard error.
    bool SanitizerReported() const {
        std::string text = Errors();
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            if (text.find(mark) != std::string::npos) return true;
        return false;
    }

    std::string Log() const { return desktop.LogText(); }
    bool WaitLogged(pid_t pid, const std::string& text, int limitMs = 60000) {
        return desktop.WaitLogged(pid, text, limitMs);
    }

    // Every process of this user whose program is one of ours (a lobby or a page host) and
    // that runs in this day's home.
    std::vector<pid_t> OurProcesses() {
        std::vector<pid_t> found;
        std::string home = "HOME=" + desktop.home.path.string();
        for (pid_t pid : testsupport::ProcessIds()) {
            std::filesystem::path entry = "/proc/" + std::to_string(pid);
            std::error_code ec;
            std::string exe = std::filesystem::read_symlink(entry / "exe", ec).filename();
            if (ec || (exe != "lobby" && exe != "tlbrowser")) continue;
            std::string env = testsupport::ReadText(entry / "environ");
            if (env.find(std::string("\0", 1) + home + std::string("\0", 1)) != std::string::npos ||
                env.rfind(home + std::string("\0", 1), 0) == 0)
                found.push_back(pid);
        }
        return found;
    }

    // The page hosts the lobby started (its children running tlbrowser).
    std::vector<pid_t> Hosts(pid_t lobby) {
        std::vector<pid_t> found;
        testsupport::ProcessStat stat;
        for (pid_t p : OurProcesses())
            if (testsupport::ReadProcessStat(p, stat) && stat.parent == lobby && stat.state != 'Z') found.push_back(p);
        return found;
    }

    // The page host whose window shows (the active tab's page, or a popped-out window's), found
    // by its window; 0 when none shows.
    pid_t ShownHost(pid_t lobby) {
        for (pid_t h : Hosts(lobby))
            if (!desktop.WindowsOf(h).empty()) return h;
        return 0;
    }

    // --- windows -------------------------------------------------------------------------
    struct Shown {
        Window w = None;
        XWindowAttributes a{};
        int cx() const { return a.x + a.width / 2; }
        int cy() const { return a.y + a.height / 2; }
    };
    std::vector<Shown> Windows(pid_t pid) {
        std::vector<Shown> shown;
        for (Window w : desktop.ShownWindows(pid)) {
            Shown s;
            s.w = w;
            if (XGetWindowAttributes(X(), w, &s.a)) shown.push_back(s);
        }
        return shown;
    }
    // The shown window of the process that `pick` accepts, waited for.
    template <class Pick>
    bool WaitWindow(pid_t pid, Pick pick, Shown& out, int limitMs = 30000) {
        return WaitUntil([&] {
            for (const Shown& s : Windows(pid))
                if (pick(s)) {
                    out = s;
                    return true;
                }
            return false;
        }, limitMs);
    }
    bool WaitLargeWindow(pid_t pid, Shown& out, int minWidth = 600) {
        return WaitWindow(pid, [&](const Shown& s) { return s.a.width >= minWidth; }, out);
    }

    // --- XTEST input -------------------------------------------------------------------------
    void Click(int x, int y, unsigned button = 1) { testsupport::XClick(X(), x, y, button); }
    // Clicks until done() holds, as a user clicks again when nothing happened: a click that lands
    // while a closing modal window still holds the input is dropped.
    template <class Done>
    bool ClickUntil(int x, int y, Done done, int tries = 3, int eachMs = 10000) {
        for (int i = 0; i < tries; ++i) {
            Click(x, y);
            if (WaitUntil(done, eachMs)) return true;
        }
        return false;
    }
    void DoubleClick(int x, int y) {
        Click(x, y);
        Click(x, y);
    }
    void Key(KeySym key, std::initializer_list<KeySym> held = {}) { desktop.PressKey(key, held); }
    // Letters, digits and the punctuation of names and passwords, with Shift where the
    // keyboard needs it.
    void Type(const std::string& ascii) { testsupport::XTypeText(X(), ascii); }

    // --- pictures ----------------------------------------------------------------------------
    // The screen inside the rectangle as a PNG file.
    bool Screenshot(const std::string& path, int x, int y, int w, int h) {
        testsupport::XPixels shot = testsupport::ReadXScreen(X(), x, y, w, h);
        if (shot.Empty()) return false;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) reinterpret_cast<std::uint32_t*>(data + row * stride)[col] = shot.At(col, row);
        cairo_surface_mark_dirty(s);
        bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        return ok;
    }
    bool Screenshot(const std::string& path, const Shown& s) {
        return Screenshot(path, s.a.x, s.a.y, s.a.width, s.a.height);
    }
    // Where the pictures of a run go: the build folder, from which docs/ takes its copies.
    static std::string PicturePath(const std::string& name) {
        const char* bin = std::getenv("LOBBY_BINARY_DIR");
        return std::string(bin ? bin : ".") + "/e2e-" + name + ".png";
    }
    // Waits until the window's picture has stayed the same (under 1 % of it changing: a page's
    // ticking counter or a caret is no change) for stillMs: it finished painting.
    bool WaitStill(const Shown& s, int stillMs = 500, int limitMs = 20000) {
        std::string last;
        auto since = std::chrono::steady_clock::now();
        auto differ = [](const std::string& a, const std::string& b) {
            if (a.size() != b.size() || a.empty()) return true;
            size_t n = 0;
            for (size_t i = 0; i < a.size(); i += 3) n += a.compare(i, 3, b, i, 3) != 0;
            return n * 3 * 100 >= a.size();
        };
        return WaitUntil([&] {
            std::string now = Picture(s);
            auto t = std::chrono::steady_clock::now();
            if (differ(now, last)) {
                last = now;
                since = t;
                return false;
            }
            return t - since >= std::chrono::milliseconds(stillMs);
        }, limitMs);
    }
    // Waits until the window shows a painted picture (many colours) and keeps it: a window that
    // is mapped but not yet painted is black, and still.
    bool WaitPainted(const Shown& s, int limitMs = 30000) {
        return WaitUntil([&] { return Colours(s) >= 16; }, limitMs) && WaitStill(s);
    }
    // The window's pixels as bytes, blue, green, red (every fourth pixel of every fourth row).
    std::string Picture(const Shown& s) {
        std::string bytes;
        for (std::uint32_t p : testsupport::ReadXScreen(X(), s.a.x, s.a.y, s.a.width, s.a.height, 4).rgb)
            bytes += {char(p & 0xff), char((p >> 8) & 0xff), char(p >> 16)};
        return bytes;
    }
    // How many distinct colours the window shows (every eighth pixel): a painted window with
    // text and pictures shows many, an unpainted or plain one a few.
    size_t Colours(const Shown& s) {
        std::vector<std::uint32_t> seen = testsupport::ReadXScreen(X(), s.a.x, s.a.y, s.a.width, s.a.height, 8).rgb;
        std::sort(seen.begin(), seen.end());
        return size_t(std::unique(seen.begin(), seen.end()) - seen.begin());
    }

    // --- the store -----------------------------------------------------------------------------
    // The user's store as the next session would open it: read in the lobby's home, as the
    // lobby resolves its files (the catalogue's group.xml lies under its XDG_DATA_HOME).
    std::unique_ptr<lobby::DataManager> OpenStore(const std::string& name) {
        lobbyapp::InLobbyHome inHome(desktop.HomeVariables());
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, Folder());
        auto store = std::make_unique<lobby::DataManager>(name);
        store->Load();
        return store;
    }

private:
    std::vector<pid_t> started;
};

// The store of the demo account alice (her user id).
inline constexpr char kAliceStore[] = "10001";

// A test with a day of its own: skipped without a private X server; every session it ends is
// checked to leave no process of ours and no sanitizer report.
class DayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!day.desktop.Ready()) GTEST_SKIP() << "no private X server (Xvfb)";
        ASSERT_TRUE(day.site.Running()) << day.site.Error();
    }
    void ExpectCleanEnd() {
        EXPECT_TRUE(WaitUntil([&] { return day.OurProcesses().empty(); }, 20000))
            << day.OurProcesses().size() << " lobby or tlbrowser processes remain";
        EXPECT_FALSE(day.SanitizerReported()) << day.Errors();
    }
    LobbyDay day;
};

inline tavlin::Account Saved(const std::string& name, const std::string& password, bool autologin = false) {
    tavlin::Account a;
    a.name = name;
    a.passwd = password;
    a.autologin = autologin;
    return a;
}

}  // namespace e2e
